; The boot ROM's controller entries: every frame the handler calls POLLER,
; then CONTROLLER_SCAN and DECODER, and keeps what they give. The suite
; sets the controllers.
;
; RAM results (0x7000 on):
;   0x7000  frames handled
;   0x7010  the controller map (12 bytes): enable bytes 0x9F (controller 1:
;           all five items) and 0x83 (controller 2: left fire and joystick),
;           then left fire, joystick, spinner, arm, keypad of each
;   0x7020  DECODER of controller 1's keypad half: H (arm), L (key)
;   0x7022  DECODER of controller 2's joystick half: H (fire), L (directions)
;   0x7024  E of that call (spinner steps)
; The four raw bytes of CONTROLLER_SCAN are at 0x73EE.
;
; What a correct emulator displays: nothing (display off).

	include "coleco.inc"
	include "os7.inc"

PADS_FRAMES:            equ RAM_MIRROR
PADS_MAP:               equ RAM_MIRROR + 0x10
PADS_KEYPAD_1:          equ RAM_MIRROR + 0x20
PADS_JOYSTICK_2:        equ RAM_MIRROR + 0x22
PADS_SPINNER_2:         equ RAM_MIRROR + 0x24

CART_SPRITES_AT:        equ 0
CART_ORDER_AT:          equ 0
CART_BUFFER_AT:         equ 0
CART_MAP_AT:            equ PADS_MAP

	include "os7_cart.inc"

cart_start:
	ld sp, OS7_STACK
	ld hl, PADS_MAP
	ld b, 12
pads_clear:
	ld (hl), 0
	inc hl
	djnz pads_clear
	ld a, 0x9F
	ld (PADS_MAP), a
	ld a, 0x83
	ld (PADS_MAP + 1), a
	xor a
	ld (PADS_FRAMES), a
	ld bc, 1 << 8 | VDP_R1_16K | VDP_R1_NMI
	call WRITE_REGISTER
pads_idle:
	jr pads_idle

cart_frame:
	call POLLER
	call CONTROLLER_SCAN
	ld hl, 0x0001
	call DECODER
	ld (PADS_KEYPAD_1), hl
	ld hl, 0x0100
	call DECODER
	ld (PADS_JOYSTICK_2), hl
	ld a, e
	ld (PADS_SPINNER_2), a
	ld hl, PADS_FRAMES
	inc (hl)
	ret

	include "cart_end.inc"
