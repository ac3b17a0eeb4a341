; A shooter cut down to its trigger: like nearly every game, it fires with
; the left fire button (the joystick half's bit 6) and ignores the right
; one (the keypad half's). Each new press of the left fire is one shot; a
; button held counts once.
;
; RAM (0x7000 on):
;   0x7000  SHOTS: shots fired (stops at 3)
;   0x7001  HELD: the left fire as read last frame (0x40 held, else 0)
;
; What a correct emulator displays: graphics I, no text, the whole
; picture in the backdrop colour, showing the shots fired: dark blue before the first shot, light yellow
; after one, light red after two, white after three or more.

	include "coleco.inc"

SHOTS:                  equ RAM_MIRROR
HELD:                   equ RAM_MIRROR + 1
FIRE_BIT:               equ 0x40                 ; 0 = pressed
MOST_SHOTS:             equ 3

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld de, (COLOUR_WHITE << 4 | COLOUR_TRANSPARENT) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup                 ; the characters' background shows the backdrop
	xor a
	ld (SHOTS), a
	ld (HELD), a
	call vdp_display_on
shots_frame:
	call vdp_wait_frame
	out (PORT_JOYSTICK_SELECT), a
	in a, (PORT_CONTROLLER_1)
	cpl
	and FIRE_BIT                    ; A = 0x40 while the left fire is held
	ld b, a
	ld a, (HELD)
	cpl
	and b                           ; held now, not last frame: a new press
	ld c, a
	ld a, b
	ld (HELD), a
	ld a, c
	or a
	jr z, shots_frame
	ld a, (SHOTS)
	cp MOST_SHOTS
	jr z, shots_frame
	inc a
	ld (SHOTS), a
	ld hl, shots_backdrops
	add a, l
	ld l, a
	jr nc, shots_colour
	inc h
shots_colour:
	ld a, (hl)
	ld c, 7
	call vdp_write_register
	jr shots_frame

; The backdrop (R7) for 0, 1, 2 and 3 shots.
shots_backdrops:
	db COLOUR_DARK_BLUE, COLOUR_LIGHT_YELLOW, COLOUR_LIGHT_RED, COLOUR_WHITE

cart_nmi:
	retn

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
