; Two counters in RAM that the player's buttons count down, the way a game
; keeps its lives: what a RAM search looks for and a cheat holds.
;
; RAM (0x7000 on, the copy our programs use), all starting at 3 except SEEN:
;   0x7020  LIVES: one less at each new press of FIRE1 (keypad half bit 6)
;   0x7021  BOMBS: one less at each new press of FIRE2 (joystick half bit 6)
;   0x7030  SEEN: LIVES as read at the start of the latest frame, through
;           the mirror at 0x6020 (what the game "sees" before it plays),
;           complemented so that a search for the lives finds LIVES only
;   0x7040  the buttons of the previous frame (bit 6 FIRE1, bit 7 FIRE2;
;           1 = held), so a held button counts once
; The counters wrap from 0 to 0xFF. A button held from the start counts
; once, at the first frame.
;
; What a correct emulator displays: the backdrop in black, display off.

	include "coleco.inc"

LIVES:                  equ RAM_MIRROR + 0x20
BOMBS:                  equ RAM_MIRROR + 0x21
LIVES_OTHER_MIRROR:     equ LIVES - 0x1000       ; 0x6020
SEEN:                   equ RAM_MIRROR + 0x30
HELD_BEFORE:            equ RAM_MIRROR + 0x40
FIRE_BIT:               equ 0x40                 ; in either half, 0 = pressed
HELD_FIRE1:             equ 0x40
HELD_FIRE2:             equ 0x80
START_COUNT:            equ 3

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld a, START_COUNT
	ld (LIVES), a
	ld (BOMBS), a
	cpl
	ld (SEEN), a
	xor a
	ld (HELD_BEFORE), a
lives_frame:
	call vdp_wait_frame
	ld a, (LIVES_OTHER_MIRROR)
	cpl
	ld (SEEN), a
	call lives_buttons              ; C = buttons held now
	ld a, (HELD_BEFORE)
	cpl
	and c                           ; A = buttons pressed since the last frame
	ld b, a
	ld a, c
	ld (HELD_BEFORE), a
	bit 6, b
	jr z, lives_no_fire1
	ld hl, LIVES
	dec (hl)
lives_no_fire1:
	bit 7, b
	jr z, lives_frame
	ld hl, BOMBS
	dec (hl)
	jr lives_frame

; lives_buttons: C = HELD_FIRE1 | HELD_FIRE2 for the fire buttons held on
; controller 1. Clobbers A.
lives_buttons:
	ld c, 0
	out (PORT_KEYPAD_SELECT), a
	in a, (PORT_CONTROLLER_1)
	and FIRE_BIT
	jr nz, lives_no_held1
	ld c, HELD_FIRE1
lives_no_held1:
	out (PORT_JOYSTICK_SELECT), a
	in a, (PORT_CONTROLLER_1)
	and FIRE_BIT
	ret nz
	ld a, c
	or HELD_FIRE2
	ld c, a
	ret

cart_nmi:
	retn

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
