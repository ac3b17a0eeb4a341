; The video chip's read-ahead byte: setting the read address fetches the
; byte there, and each data read returns the byte fetched before it and
; fetches the next. A game that sets the read address, then rewrites that
; byte, still reads the old one.
;
; VRAM 0x3000-0x3002 hold 0x11 0x22 0x33. The program sets the read address
; to 0x3000, writes 0xAA 0xBB to 0x3000-0x3001 through the write address,
; then reads three bytes: 0x11 (fetched before the writes), 0xBB (fetched by
; the first read, after the writes) and 0x33.
; What a correct emulator displays, white on dark blue: row 2 "READ-AHEAD
; BYTE", row 4 "READ 11 BB 33", row 6 "AS THE CHIP DOES" when the three
; bytes are these. RAM 0x7000-0x7002: the three bytes.

	include "coleco.inc"

READ_AT:                equ 0x3000
RESULTS:                equ 0x7000

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, READ_AT
	call vdp_set_write_address
	ld a, 0x11
	out (PORT_VDP_DATA), a
	ld a, 0x22
	out (PORT_VDP_DATA), a
	ld a, 0x33
	out (PORT_VDP_DATA), a
	ld hl, READ_AT
	call vdp_set_read_address
	ld hl, READ_AT
	call vdp_set_write_address
	ld a, 0xAA
	out (PORT_VDP_DATA), a
	ld a, 0xBB
	out (PORT_VDP_DATA), a
	ld hl, RESULTS
	in a, (PORT_VDP_DATA)
	ld (hl), a
	inc hl
	in a, (PORT_VDP_DATA)
	ld (hl), a
	inc hl
	in a, (PORT_VDP_DATA)
	ld (hl), a
	ld hl, ahead_texts
	call vdp_print_list
	ld hl, GFX1_NAMES + 4 * SCREEN_COLUMNS + 13
	call vdp_set_write_address
	ld hl, RESULTS
	ld b, 3
ahead_hex:
	ld a, (hl)
	inc hl
	call vdp_put_hex
	ld a, ' '
	out (PORT_VDP_DATA), a
	djnz ahead_hex
	ld hl, (RESULTS)
	ld de, 0xBB11
	or a
	sbc hl, de
	jr nz, ahead_done
	ld a, (RESULTS + 2)
	cp 0x33
	jr nz, ahead_done
	ld hl, ahead_right
	ld de, GFX1_NAMES + 6 * SCREEN_COLUMNS + 8
	call vdp_print
ahead_done:
	xor a
	call vdp_display_on
ahead_idle:
	jr ahead_idle

cart_nmi:
	retn

ahead_texts:
	dw GFX1_NAMES + 2 * SCREEN_COLUMNS + 8
	db "READ-AHEAD BYTE", 0
	dw GFX1_NAMES + 4 * SCREEN_COLUMNS + 8
	db "READ", 0
	dw 0xFFFF
ahead_right:
	db "AS THE CHIP DOES", 0

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
