; The frame's length and the line of its interrupt, as the video chip
; makes them: 262 lines of 228 T-states on NTSC (59,736), 313 on PAL
; (71,364), the frame flag and the interrupt at the start of line 192.
;
; First the length: with interrupts off the program waits for a frame flag
; and counts passes of a 28 T-state loop (INC HL 6, IN A,(C) 12, JP P 10)
; over the next eight frames. Eight NTSC frames, 8 x 59,736 / 28, give
; 17,067 passes less the flag waits' and the DJNZs' time, some 17,063; PAL
; 20,389 less the same, some 20,385. A line more or less a frame moves the
; count by 65, a frame of 59,666 T-states gives some 17,043. Windows: NTSC
; 17,055-17,071, PAL 20,377-20,393.
;
; Then the line: the frame interrupt on, its handler sets the backdrop to
; dark blue at once (line 192, in the blank), waits until the middle of
; line 95 as counted from line 192 (NTSC 70 blank lines, PAL 121, then 95
; picture lines and a half: 37,734 T-states, PAL 49,362), and sets it to
; dark red. The picture shows the backdrop dark blue over lines 0-95 and
; dark red from line 96 down, the top of text row 12; an interrupt a line
; early or late, or a frame of other lines, moves the edge off the row.
;
; RAM results (0x7000 on):
;   0x7000-0x7001  passes counted over the eight frames, little-endian
;   0x7002  the standard the count shows: 1 NTSC, 2 PAL, 0 neither
;   0x7003  0x01 once the results are shown
;   0x7004  frame interrupts taken (counts up)
;
; What a correct emulator displays, white text on the backdrop: row 2
; "FRAME TIMING", row 4 "PASSES" and the count in hex (42A7 NTSC, 4FA1
; PAL, give or take a few), row 6 "NTSC 262 LINES" or "PAL 313 LINES" (or
; "WRONG LENGTH"), row 11 "DARK BLUE ABOVE" and row 12 "DARK RED FROM
; HERE", the backdrop's edge at the top of row 12.

	include "coleco.inc"

FT_PASSES:              equ RAM_MIRROR
FT_STANDARD:            equ RAM_MIRROR + 2
FT_DONE:                equ RAM_MIRROR + 3
FT_NMI_COUNT:           equ RAM_MIRROR + 4
FT_DELAY:               equ RAM_MIRROR + 6  ; passes of the handler's wait
FT_FRAMES:              equ 8
FT_NTSC_LOW:            equ 17055
FT_NTSC_HIGH:           equ 17071
FT_PAL_LOW:             equ 20377
FT_PAL_HIGH:            equ 20393
FT_STANDARD_NTSC:       equ 1
FT_STANDARD_PAL:        equ 2
FT_DELAY_NTSC:          equ 1562            ; see ft_wait
FT_DELAY_PAL:           equ 2046

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	xor a
	ld (FT_DONE), a
	ld (FT_STANDARD), a
	ld (FT_NMI_COUNT), a
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, ft_lines
	call vdp_print_list
	xor a
	call vdp_display_on             ; no frame interrupt: the flag is polled
	call ft_measure
	ld (FT_PASSES), hl
	call ft_judge
	call ft_show
	ld a, 1
	ld (FT_DONE), a
	in a, (PORT_VDP_CONTROL)        ; no flag left to fire at once
	ld a, VDP_R1_NMI
	call vdp_display_on
ft_idle:
	jr ft_idle

; Returns HL = passes of the 28 T-state loop over FT_FRAMES frames from a
; frame flag.
ft_measure:
	call vdp_wait_frame             ; a flag still pending, or a frame end
	call vdp_wait_frame             ; a frame end
	ld c, PORT_VDP_CONTROL
	ld b, FT_FRAMES
	ld hl, 0
ft_count:
	inc hl
	in a, (c)                       ; S: the frame flag, which the read clears
	jp p, ft_count
	djnz ft_count
	ret

; HL = the count: FT_STANDARD and the handler's wait for the standard it
; shows (NTSC's when neither).
ft_judge:
	ld de, FT_DELAY_NTSC
	ld (FT_DELAY), de
	ld de, FT_NTSC_LOW
	ld bc, FT_NTSC_HIGH + 1
	call ft_within
	ld a, FT_STANDARD_NTSC
	jr c, ft_judged
	ld de, FT_PAL_LOW
	ld bc, FT_PAL_HIGH + 1
	call ft_within
	ret nc
	ld de, FT_DELAY_PAL
	ld (FT_DELAY), de
	ld a, FT_STANDARD_PAL
ft_judged:
	ld (FT_STANDARD), a
	ret

; Carry set when DE <= HL < BC. Keeps HL.
ft_within:
	push hl
	or a
	sbc hl, de
	pop hl
	ccf
	ret nc
	push hl
	or a
	sbc hl, bc
	pop hl
	ret

ft_show:
	ld hl, GFX1_NAMES + 4 * SCREEN_COLUMNS + 10
	call vdp_set_write_address
	ld a, (FT_PASSES + 1)
	call vdp_put_hex
	ld a, (FT_PASSES)
	call vdp_put_hex
	ld hl, ft_wrong
	ld a, (FT_STANDARD)
	cp FT_STANDARD_NTSC
	jr nz, ft_show_pal
	ld hl, ft_ntsc
ft_show_pal:
	cp FT_STANDARD_PAL
	jr nz, ft_show_verdict
	ld hl, ft_pal
ft_show_verdict:
	ld de, GFX1_NAMES + 6 * SCREEN_COLUMNS + 2
	jp vdp_print

; The frame interrupt, at the start of line 192: the backdrop dark blue,
; the wait, the backdrop dark red. From the interrupt to the second R7
; write's last OUT: the NMI's 11, the handler's 179 up to the wait, 24 a
; pass of the wait and 64 after it; FT_DELAY_NTSC = (37,734 - 254) / 24,
; FT_DELAY_PAL = (49,362 - 254) / 24.
cart_nmi:
	push af                         ; 11
	push bc                         ; 11
	push de                         ; 11
	in a, (PORT_VDP_CONTROL)        ; 11: the flag, so the next frame's interrupt comes
	ld a, COLOUR_DARK_BLUE          ; 7
	ld c, 7                         ; 7
	call vdp_write_register         ; 17 + 11 + 4 + 7 + 11 + 10
	ld de, (FT_DELAY)               ; 20
	ld a, (FT_NMI_COUNT)            ; 13
	inc a                           ; 4
	ld (FT_NMI_COUNT), a            ; 13
ft_wait:
	dec de                          ; 6
	ld a, d                         ; 4
	or e                            ; 4
	jp nz, ft_wait                  ; 10
	ld a, COLOUR_DARK_RED           ; 7
	ld c, 7                         ; 7
	call vdp_write_register         ; 17 + 11 + 4 + 7 + 11: the R7 write
	pop de
	pop bc
	pop af
	retn

ft_lines:
	dw GFX1_NAMES + 2 * SCREEN_COLUMNS + 2
	db "FRAME TIMING", 0
	dw GFX1_NAMES + 4 * SCREEN_COLUMNS + 2
	db "PASSES", 0
	dw GFX1_NAMES + 11 * SCREEN_COLUMNS + 2
	db "DARK BLUE ABOVE", 0
	dw GFX1_NAMES + 12 * SCREEN_COLUMNS + 2
	db "DARK RED FROM HERE", 0
	dw 0xFFFF
ft_ntsc:
	db "NTSC 262 LINES", 0
ft_pal:
	db "PAL 313 LINES", 0
ft_wrong:
	db "WRONG LENGTH", 0

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
