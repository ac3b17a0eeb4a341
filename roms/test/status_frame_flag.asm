; The status register's frame flag without interrupts: R1 bit 5 stays clear,
; so no NMI arrives; the program polls the status, counting frames by the
; flag, which each read clears.
;
; RAM results (0x7000 on):
;   0x7000-0x7001  frames seen by polling, little-endian, from 0
;   0x7002  the status read that showed the flag: 0x80 (sprite field 0:
;           the sprite table ends at entry 0)
;   0x7003  the status read at once after it: 0x00
;   0x7004  frame interrupts taken (the handler counts them): stays 0
;
; What a correct emulator displays, on a dark blue backdrop:
;   row 4 "FRAME FLAG, NO INTERRUPT", row 8 "FRAMES" and at column 10 the
;   frame count in hex (4 digits), row 10 "STATUS" and "80 00", row 12 "NMI"
;   and "00".

	include "coleco.inc"

POLL_FRAMES:            equ RAM_MIRROR
POLL_STATUS_FIRST:      equ RAM_MIRROR + 2
POLL_STATUS_SECOND:     equ RAM_MIRROR + 3
POLL_NMI_COUNT:         equ RAM_MIRROR + 4

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld hl, 0
	ld (POLL_FRAMES), hl
	ld (POLL_STATUS_FIRST), hl
	xor a
	ld (POLL_NMI_COUNT), a
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, poll_lines
	call vdp_print_list
	xor a
	call vdp_display_on
	in a, (PORT_VDP_CONTROL)        ; count whole frames from here
poll_frame:
	call vdp_wait_frame
	ld (POLL_STATUS_FIRST), a
	in a, (PORT_VDP_CONTROL)
	ld (POLL_STATUS_SECOND), a
	ld hl, (POLL_FRAMES)
	inc hl
	ld (POLL_FRAMES), hl
	call poll_show
	jr poll_frame

cart_nmi:
	push af
	ld a, (POLL_NMI_COUNT)
	inc a
	ld (POLL_NMI_COUNT), a
	pop af
	retn

poll_show:
	ld hl, GFX1_NAMES + 8 * SCREEN_COLUMNS + 10
	call vdp_set_write_address
	ld a, (POLL_FRAMES + 1)
	call vdp_put_hex
	ld a, (POLL_FRAMES)
	call vdp_put_hex
	ld hl, GFX1_NAMES + 10 * SCREEN_COLUMNS + 10
	call vdp_set_write_address
	ld a, (POLL_STATUS_FIRST)
	call vdp_put_hex
	ld a, ' '
	out (PORT_VDP_DATA), a
	ld a, (POLL_STATUS_SECOND)
	call vdp_put_hex
	ld hl, GFX1_NAMES + 12 * SCREEN_COLUMNS + 10
	call vdp_set_write_address
	ld a, (POLL_NMI_COUNT)
	jp vdp_put_hex

poll_lines:
	dw GFX1_NAMES + 4 * SCREEN_COLUMNS + 2
	db "FRAME FLAG, NO INTERRUPT", 0
	dw GFX1_NAMES + 8 * SCREEN_COLUMNS + 2
	db "FRAMES", 0
	dw GFX1_NAMES + 10 * SCREEN_COLUMNS + 2
	db "STATUS", 0
	dw GFX1_NAMES + 12 * SCREEN_COLUMNS + 2
	db "NMI", 0
	dw 0xFFFF

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
