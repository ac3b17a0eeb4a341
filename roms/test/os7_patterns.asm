; The boot ROM's pattern utilities on sprite pattern 0x80 (an asymmetric
; shape): REFLECT_VERTICAL to 0x81, REFLECT_HORIZONTAL to 0x82, ROTATE_90
; to 0x83, ENLARGE to 0x84-0x87, and REFLECT_HORIZONTAL of the two patterns
; 0x80-0x81 to 0x88-0x89. Table code 1: the sprite patterns at 0x3800.
;
; RAM results (0x7000 on):
;   0x7000  0xD5 once every call has returned
; Work buffer at 0x7100.
;
; What a correct emulator displays: nothing (display off).

	include "coleco.inc"
	include "os7.inc"

PATTERNS_DONE:          equ RAM_MIRROR
PATTERNS_SOURCE:        equ 0x80

CART_SPRITES_AT:        equ 0
CART_ORDER_AT:          equ 0
CART_BUFFER_AT:         equ RAM_MIRROR + 0x100
CART_MAP_AT:            equ 0

	include "os7_cart.inc"

cart_start:
	ld sp, OS7_STACK
	call MODE_1
	ld hl, patterns_shape
	ld de, GFX1_SPRITE_PATTERNS + PATTERNS_SOURCE * 8
	ld bc, 8
	call WRITE_VRAM
	ld a, OS7_SPRITE_PATTERNS
	ld de, PATTERNS_SOURCE
	ld hl, PATTERNS_SOURCE + 1
	ld bc, 1
	call REFLECT_VERTICAL
	ld hl, PATTERNS_SOURCE + 2
	call REFLECT_HORIZONTAL
	ld hl, PATTERNS_SOURCE + 3
	call ROTATE_90
	ld hl, PATTERNS_SOURCE + 4
	call ENLARGE
	ld hl, PATTERNS_SOURCE + 8
	ld bc, 2
	call REFLECT_HORIZONTAL
	ld a, 0xD5
	ld (PATTERNS_DONE), a
patterns_idle:
	jr patterns_idle

cart_frame:
	ret

patterns_shape:                         ; an "F" leaning on a dot
	db %11111000
	db %10000000
	db %11110000
	db %10000000
	db %10000000
	db %10000001
	db %10000011
	db %00000000

	include "cart_end.inc"
