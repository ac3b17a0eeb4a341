; The CPU's T-states as the Z80 takes them, where they differ from the
; simple reading of the tables: undocumented and prefixed forms. For each
; row the program counts how many passes of a loop fit between two frame
; flags; a pass is 16 copies of the instruction under test (8 of a DDCB
; form) and 31 T-states of loop (IN 11, OR 4, INC DE 6, JP P 10). A frame
; of 59,736 T-states (262 lines of 228; what a slice runs past its budget
; comes off the next) then gives a count in the row's window, well inside
; it, and a core that charges the instruction
; differently (the halves at 9, LD IXH,n at 9, the prefixed no-ops free) a
; count outside it.
;
;   row  instruction           T-states  pass   count window
;   4    INC IXH      DD 24    8         159    374-404
;   5    LD IXH,n     DD 26 n  11        207    287-311
;   6    DD NOP       DD 00    8         159    374-404
;   7    ED 00        ED 00    8         159    374-404
;   8    NEG (ED 4C)  ED 4C    8         159    374-404
;   9    RLC (IX),B   DD CB 00 00  23    215    276-299
;
; RAM results (0x7000 on): the six counts (words), then 0x01 when done at
; 0x700C. What a correct emulator displays, white on dark blue: row 2 "T-
; STATES PER INSTRUCTION", rows 4-9 the instruction's name, its count in
; hex and "OK" when the count is in its window, and on row 11 "AS THE Z80
; TAKES THEM" when all six are.

	include "coleco.inc"

TS_RESULTS:             equ RAM_MIRROR
TS_DONE:                equ RAM_MIRROR + 12
TS_WORK:                equ RAM_MIRROR + 0x40   ; what the DDCB row rotates
TS_ROWS:                equ 6

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	xor a
	ld (TS_DONE), a
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	xor a
	call vdp_display_on             ; no frame interrupt: the flag is polled
	ld ix, TS_WORK
	ld hl, ts_row_inc_ixh
	call ts_measure
	ld (TS_RESULTS), de
	ld hl, ts_row_ld_ixh
	call ts_measure
	ld (TS_RESULTS + 2), de
	ld hl, ts_row_dd_nop
	call ts_measure
	ld (TS_RESULTS + 4), de
	ld hl, ts_row_ed_00
	call ts_measure
	ld (TS_RESULTS + 6), de
	ld hl, ts_row_neg
	call ts_measure
	ld (TS_RESULTS + 8), de
	ld hl, ts_row_xcb
	call ts_measure
	ld (TS_RESULTS + 10), de
	call ts_show
	ld a, 1
	ld (TS_DONE), a
ts_idle:
	jr ts_idle

cart_nmi:
	retn

; HL = a row's loop: waits for a frame flag, then runs the loop until the
; next one. Returns DE = the passes counted.
ts_measure:
	call vdp_wait_frame             ; a flag still pending, or a frame end
	call vdp_wait_frame             ; a frame end; both keep HL
	ld de, 0
	jp (hl)                         ; the row's loop, which ends at ts_done
ts_done:
	ret

; Each loop: the instructions (16 INC IXH, DD 24; 16 LD IXH,0x71, DD 26
; 71; 16 DD NOP; 16 ED 00; 16 NEG, ED 4C; 8 RLC (IX+0) into B, DD CB 00
; 00), then the 31 T-states that count and test the frame flag.
TS_TAIL:	macro p_loop
	in a, (PORT_VDP_CONTROL)
	or a
	inc de
	jp p, p_loop
	jp ts_done
	endm

ts_row_inc_ixh:
	db 0xDD, 0x24, 0xDD, 0x24, 0xDD, 0x24, 0xDD, 0x24
	db 0xDD, 0x24, 0xDD, 0x24, 0xDD, 0x24, 0xDD, 0x24
	db 0xDD, 0x24, 0xDD, 0x24, 0xDD, 0x24, 0xDD, 0x24
	db 0xDD, 0x24, 0xDD, 0x24, 0xDD, 0x24, 0xDD, 0x24
	TS_TAIL ts_row_inc_ixh
ts_row_ld_ixh:
	db 0xDD, 0x26, 0x71, 0xDD, 0x26, 0x71, 0xDD, 0x26, 0x71, 0xDD, 0x26, 0x71
	db 0xDD, 0x26, 0x71, 0xDD, 0x26, 0x71, 0xDD, 0x26, 0x71, 0xDD, 0x26, 0x71
	db 0xDD, 0x26, 0x71, 0xDD, 0x26, 0x71, 0xDD, 0x26, 0x71, 0xDD, 0x26, 0x71
	db 0xDD, 0x26, 0x71, 0xDD, 0x26, 0x71, 0xDD, 0x26, 0x71, 0xDD, 0x26, 0x71
	TS_TAIL ts_row_ld_ixh
ts_row_dd_nop:
	db 0xDD, 0x00, 0xDD, 0x00, 0xDD, 0x00, 0xDD, 0x00
	db 0xDD, 0x00, 0xDD, 0x00, 0xDD, 0x00, 0xDD, 0x00
	db 0xDD, 0x00, 0xDD, 0x00, 0xDD, 0x00, 0xDD, 0x00
	db 0xDD, 0x00, 0xDD, 0x00, 0xDD, 0x00, 0xDD, 0x00
	TS_TAIL ts_row_dd_nop
ts_row_ed_00:
	db 0xED, 0x00, 0xED, 0x00, 0xED, 0x00, 0xED, 0x00
	db 0xED, 0x00, 0xED, 0x00, 0xED, 0x00, 0xED, 0x00
	db 0xED, 0x00, 0xED, 0x00, 0xED, 0x00, 0xED, 0x00
	db 0xED, 0x00, 0xED, 0x00, 0xED, 0x00, 0xED, 0x00
	TS_TAIL ts_row_ed_00
ts_row_neg:
	db 0xED, 0x4C, 0xED, 0x4C, 0xED, 0x4C, 0xED, 0x4C
	db 0xED, 0x4C, 0xED, 0x4C, 0xED, 0x4C, 0xED, 0x4C
	db 0xED, 0x4C, 0xED, 0x4C, 0xED, 0x4C, 0xED, 0x4C
	db 0xED, 0x4C, 0xED, 0x4C, 0xED, 0x4C, 0xED, 0x4C
	TS_TAIL ts_row_neg
ts_row_xcb:
	db 0xDD, 0xCB, 0x00, 0x00, 0xDD, 0xCB, 0x00, 0x00, 0xDD, 0xCB, 0x00, 0x00, 0xDD, 0xCB, 0x00, 0x00
	db 0xDD, 0xCB, 0x00, 0x00, 0xDD, 0xCB, 0x00, 0x00, 0xDD, 0xCB, 0x00, 0x00, 0xDD, 0xCB, 0x00, 0x00
	TS_TAIL ts_row_xcb

; Prints every row and the verdict.
ts_show:
	ld hl, ts_title
	ld de, GFX1_NAMES + 2 * SCREEN_COLUMNS + 2
	call vdp_print
	ld ix, ts_table
	ld iy, TS_RESULTS
	ld hl, GFX1_NAMES + 4 * SCREEN_COLUMNS + 2
	ld b, TS_ROWS
	ld c, 0                         ; rows in their window
ts_show_row:
	push bc
	push hl
	ld e, (ix + 0)                  ; the row's name
	ld d, (ix + 1)
	ex de, hl
	pop de
	push de
	call vdp_print
	pop hl
	push hl
	ld de, 14
	add hl, de
	call vdp_set_write_address
	ld a, (iy + 1)
	call vdp_put_hex
	ld a, (iy + 0)
	call vdp_put_hex
	ld a, ' '
	out (PORT_VDP_DATA), a
	ld l, (iy + 0)                  ; the count, against its window
	ld h, (iy + 1)
	ld e, (ix + 2)
	ld d, (ix + 3)
	or a
	sbc hl, de
	jr c, ts_show_out
	ld l, (iy + 0)
	ld h, (iy + 1)
	ld e, (ix + 4)
	ld d, (ix + 5)
	ex de, hl
	or a
	sbc hl, de
	jr c, ts_show_out
	ld a, 'O'
	out (PORT_VDP_DATA), a
	ld a, 'K'
	out (PORT_VDP_DATA), a
	pop hl
	pop bc
	inc c
	jr ts_show_next
ts_show_out:
	pop hl
	pop bc
ts_show_next:
	ld de, SCREEN_COLUMNS
	add hl, de
	ld de, 6
	add ix, de
	inc iy
	inc iy
	djnz ts_show_row
	ld a, c
	cp TS_ROWS
	ret nz
	ld hl, ts_right
	ld de, GFX1_NAMES + 11 * SCREEN_COLUMNS + 2
	jp vdp_print

; Each row: its name, the lowest and the highest count that fit.
ts_table:
	dw ts_name_inc_ixh, 374, 404
	dw ts_name_ld_ixh, 287, 311
	dw ts_name_dd_nop, 374, 404
	dw ts_name_ed_00, 374, 404
	dw ts_name_neg, 374, 404
	dw ts_name_xcb, 276, 299

ts_title:        db "T-STATES PER INSTRUCTION", 0
ts_name_inc_ixh: db "INC IXH", 0
ts_name_ld_ixh:  db "LD IXH,N", 0
ts_name_dd_nop:  db "DD NOP", 0
ts_name_ed_00:   db "ED 00", 0
ts_name_neg:     db "NEG ED 4C", 0
ts_name_xcb:     db "RLC (IX),B", 0
ts_right:        db "AS THE Z80 TAKES THEM", 0

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
