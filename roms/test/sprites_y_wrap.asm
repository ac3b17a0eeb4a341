; Sprites: Y counts from the line above the picture and wraps at 255, so a
; sprite with Y above 248 (8 x 8) starts above the top edge.
;
; What a correct emulator displays, on a dark blue backdrop, 8 x 8 corner
; sprites (row 0 a full bar, then a left column and a diagonal):
;   x 40, Y 255 (light red): all 8 rows on lines 0-7
;   x 64, Y 0 (light green): all 8 rows on lines 1-8
;   x 88, Y 250 (light yellow): only rows 5-7 on lines 0-2
;   x 112, Y 249 (cyan): only rows 6-7 on lines 0-1
;   x 136, Y 190 (magenta): only row 0, the bar, on line 191
;   x 160, Y 191 (white): nothing, it starts below the picture
;   row 12 "Y 255 0 250 249 190 191" as a reminder

	include "coleco.inc"

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, wrap_lines
	call vdp_print_list
	ld hl, sprite_corner_8
	ld de, GFX1_SPRITE_PATTERNS
	ld bc, 8
	call vdp_copy
	ld hl, wrap_sprites
	ld de, GFX1_SPRITES
	ld bc, wrap_sprites_end - wrap_sprites
	call vdp_copy
	xor a
	call vdp_display_on
wrap_idle:
	jr wrap_idle

cart_nmi:
	retn

wrap_lines:
	dw GFX1_NAMES + 12 * SCREEN_COLUMNS + 4
	db "Y 255 0 250 249 190 191", 0
	dw 0xFFFF

wrap_sprites:
	db 255, 40, 0, COLOUR_LIGHT_RED
	db 0, 64, 0, COLOUR_LIGHT_GREEN
	db 250, 88, 0, COLOUR_LIGHT_YELLOW
	db 249, 112, 0, COLOUR_CYAN
	db 190, 136, 0, COLOUR_MAGENTA
	db 191, 160, 0, COLOUR_WHITE
	db VDP_SPRITE_END
wrap_sprites_end:

	include "vdp.inc"
	include "sprite_patterns.inc"
	include "font.inc"
	include "cart_end.inc"
