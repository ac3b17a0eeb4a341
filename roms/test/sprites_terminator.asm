; Sprites: a Y of 0xD0 ends the sprite attribute table; that sprite and
; every later one are not drawn.
;
; What a correct emulator displays, on a dark blue backdrop, 8 x 8 corner
; sprites (full top row, left column, diagonal) on lines 88-95:
;   row 8 "SPRITE 2 HAS Y = D0"
;   sprite 0 at x 40 (light red) and sprite 1 at x 80 (light green) only;
;   sprite 2 (Y 0xD0, x 120) and sprites 3 and 4 (x 160, 200, on the same
;   lines as 0 and 1) are not drawn.

	include "coleco.inc"

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, terminator_lines
	call vdp_print_list
	ld hl, sprite_corner_8
	ld de, GFX1_SPRITE_PATTERNS
	ld bc, 8
	call vdp_copy
	ld hl, terminator_sprites
	ld de, GFX1_SPRITES
	ld bc, terminator_sprites_end - terminator_sprites
	call vdp_copy
	xor a
	call vdp_display_on
terminator_idle:
	jr terminator_idle

cart_nmi:
	retn

terminator_lines:
	dw GFX1_NAMES + 8 * SCREEN_COLUMNS + 6
	db "SPRITE 2 HAS Y = D0", 0
	dw 0xFFFF

terminator_sprites:
	db 87, 40, 0, COLOUR_LIGHT_RED
	db 87, 80, 0, COLOUR_LIGHT_GREEN
	db VDP_SPRITE_END, 120, 0, COLOUR_LIGHT_YELLOW
	db 87, 160, 0, COLOUR_CYAN
	db 87, 200, 0, COLOUR_MAGENTA
terminator_sprites_end:

	include "vdp.inc"
	include "sprite_patterns.inc"
	include "font.inc"
	include "cart_end.inc"
