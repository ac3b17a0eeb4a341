; The CPU's undocumented flags, as games and copy protections that test
; them see them: bits 5 and 3 of F copy bits of a result (or, for CP, of
; the operand; for SCF and CCF, of A), BIT copies Z into P/V and sets S for
; a set bit 7, and BIT n,(HL) shows bits 13 and 11 of the internal address
; register (memptr), which LD A,(nn) leaves at nn + 1.
;
;   row  instructions                          F      from
;   4    LD A,0x28; OR A                       0x2C   the result's 5 and 3, even parity
;   5    XOR A; CP 0x28                        0xBB   5 and 3 of the operand
;   6    LD A,0x28; SCF (F was 0)              0x29   5 and 3 of A
;   7    LD A,0x80; BIT 7,A                    0x90   S for bit 7 set
;   8    XOR A; BIT 0,A                        0x54   Z copied into P/V
;   9    LD A,(0x28FF); BIT 0,(HL) of 0x01     0x38   memptr 0x2900: 5 and 3
;
; RAM results (0x7000 on): the six F values, then 0x01 when done at 0x7006.
; What a correct emulator displays, white on dark blue: row 2 "THE
; UNDOCUMENTED FLAGS", rows 4-9 the instructions, the F found in hex and
; "OK" when it is the Z80's, and on row 11 "AS THE Z80 SETS THEM" when all
; six are.

	include "coleco.inc"

UF_RESULTS:             equ RAM_MIRROR
UF_DONE:                equ RAM_MIRROR + 6
UF_BYTE:                equ RAM_MIRROR + 0x40   ; the byte BIT n,(HL) tests
UF_NEXT:                equ RAM_MIRROR + 0x42   ; word: where the next F goes
UF_ROWS:                equ 6

	include "cart_header.inc"

; Clears F (and A) before each row.
UF_CLEAR:	macro
	ld bc, 0
	push bc
	pop af
	endm

cart_start:
	di
	ld sp, STACK_TOP
	xor a
	ld (UF_DONE), a
	ld hl, UF_RESULTS
	ld (UF_NEXT), hl
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup

	UF_CLEAR
	ld a, 0x28
	or a
	call uf_keep_f
	UF_CLEAR
	xor a
	cp 0x28
	call uf_keep_f
	UF_CLEAR
	ld a, 0x28
	scf
	call uf_keep_f
	UF_CLEAR
	ld a, 0x80
	bit 7, a
	call uf_keep_f
	UF_CLEAR
	xor a
	bit 0, a
	call uf_keep_f
	ld hl, UF_BYTE
	ld (hl), 0x01
	UF_CLEAR
	ld a, (0x28FF)
	bit 0, (hl)
	call uf_keep_f

	call uf_show
	xor a
	call vdp_display_on
	ld a, 1
	ld (UF_DONE), a
uf_idle:
	jr uf_idle

cart_nmi:
	retn

; Keeps F in the next result byte; keeps every register but the pointer.
uf_keep_f:
	push af
	push hl
	push bc
	push af
	pop bc
	ld hl, (UF_NEXT)
	ld (hl), c
	inc hl
	ld (UF_NEXT), hl
	pop bc
	pop hl
	pop af
	ret

; Prints every row and the verdict.
uf_show:
	ld hl, uf_title
	ld de, GFX1_NAMES + 2 * SCREEN_COLUMNS + 2
	call vdp_print
	ld ix, uf_table
	ld iy, UF_RESULTS
	ld hl, GFX1_NAMES + 4 * SCREEN_COLUMNS + 1
	ld b, UF_ROWS
	ld c, 0                         ; rows as the Z80 gives them
uf_show_row:
	push bc
	push hl
	ld e, (ix + 0)
	ld d, (ix + 1)
	ex de, hl
	pop de
	push de
	call vdp_print
	pop hl
	push hl
	ld de, 24
	add hl, de
	call vdp_set_write_address
	ld a, (iy + 0)
	call vdp_put_hex
	ld a, ' '
	out (PORT_VDP_DATA), a
	pop hl
	pop bc
	ld a, (iy + 0)
	cp (ix + 2)
	jr nz, uf_show_next
	ld a, 'O'
	out (PORT_VDP_DATA), a
	ld a, 'K'
	out (PORT_VDP_DATA), a
	inc c
uf_show_next:
	ld de, SCREEN_COLUMNS
	add hl, de
	ld de, 3
	add ix, de
	inc iy
	djnz uf_show_row
	ld a, c
	cp UF_ROWS
	ret nz
	ld hl, uf_right
	ld de, GFX1_NAMES + 11 * SCREEN_COLUMNS + 2
	jp vdp_print

; Each row: its text and the F the Z80 gives.
uf_table:
	dw uf_text_or
	db 0x2C
	dw uf_text_cp
	db 0xBB
	dw uf_text_scf
	db 0x29
	dw uf_text_bit7
	db 0x90
	dw uf_text_bit0
	db 0x54
	dw uf_text_memptr
	db 0x38

uf_title:       db "THE UNDOCUMENTED FLAGS", 0
uf_text_or:     db "OR A OF 28", 0
uf_text_cp:     db "CP 28 WITH A 00", 0
uf_text_scf:    db "SCF WITH A 28", 0
uf_text_bit7:   db "BIT 7,A OF 80", 0
uf_text_bit0:   db "BIT 0,A OF 00", 0
uf_text_memptr: db "BIT 0,(HL) AFTER (28FF)", 0
uf_right:       db "AS THE Z80 SETS THEM", 0

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
