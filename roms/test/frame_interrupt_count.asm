; The frame interrupt: with R1 bit 5 set the video chip raises the NMI once
; a frame; the handler counts them and reads the status register twice.
;
; RAM results (0x7000 on):
;   0x7000-0x7001  number of frame interrupts taken, little-endian, from 0
;   0x7002  the first status read in the latest handler: frame flag set, 0x80
;           (sprite field 0: the sprite table ends at entry 0)
;   0x7003  the second read, at once after it: flag cleared, 0x00
; The main program only sets up and then loops; all chip access after that
; is in the handler.
;
; What a correct emulator displays, on a dark blue backdrop:
;   row 4 "FRAME INTERRUPTS", row 8 "COUNT" and at column 10 the count in
;   hex (4 digits) as of the previous interrupt, row 10 "STATUS" and at
;   column 10 the two status bytes of the previous interrupt ("80 00").

	include "coleco.inc"

NMI_COUNT:              equ RAM_MIRROR
NMI_STATUS_FIRST:       equ RAM_MIRROR + 2
NMI_STATUS_SECOND:      equ RAM_MIRROR + 3

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld hl, 0
	ld (NMI_COUNT), hl
	ld (NMI_STATUS_FIRST), hl
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, nmi_lines
	call vdp_print_list
	call nmi_show
	in a, (PORT_VDP_CONTROL)
	ld a, VDP_R1_NMI
	call vdp_display_on
nmi_idle:
	jr nmi_idle

cart_nmi:
	push af
	push bc
	push de
	push hl
	call nmi_show                   ; the values of the previous interrupt
	in a, (PORT_VDP_CONTROL)
	ld (NMI_STATUS_FIRST), a
	in a, (PORT_VDP_CONTROL)
	ld (NMI_STATUS_SECOND), a
	ld hl, (NMI_COUNT)
	inc hl
	ld (NMI_COUNT), hl
	pop hl
	pop de
	pop bc
	pop af
	retn

nmi_show:
	ld hl, GFX1_NAMES + 8 * SCREEN_COLUMNS + 10
	call vdp_set_write_address
	ld a, (NMI_COUNT + 1)
	call vdp_put_hex
	ld a, (NMI_COUNT)
	call vdp_put_hex
	ld hl, GFX1_NAMES + 10 * SCREEN_COLUMNS + 10
	call vdp_set_write_address
	ld a, (NMI_STATUS_FIRST)
	call vdp_put_hex
	ld a, ' '
	out (PORT_VDP_DATA), a
	ld a, (NMI_STATUS_SECOND)
	jp vdp_put_hex

nmi_lines:
	dw GFX1_NAMES + 4 * SCREEN_COLUMNS + 2
	db "FRAME INTERRUPTS", 0
	dw GFX1_NAMES + 8 * SCREEN_COLUMNS + 2
	db "COUNT", 0
	dw GFX1_NAMES + 10 * SCREEN_COLUMNS + 2
	db "STATUS", 0
	dw 0xFFFF

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
