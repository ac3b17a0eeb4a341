; Sprites: 16 x 16 size (R1 bit 1). A sprite uses four consecutive 8 x 8
; patterns starting at its name AND 0xFC, in the order top-left,
; bottom-left, top-right, bottom-right.
;
; What a correct emulator displays, on a dark blue backdrop:
;   lines 40-55, x 40: name 0, a big corner (full top row, left column,
;     diagonal from the top-left to the bottom-right), light red
;   lines 40-55, x 80: name 5, drawn from names 4-7: a square outline, white
;   lines 80-95, x 248: name 0, light green, clipped to its left 8 columns
;   lines 0-8, x 120: name 0 with Y 248 (above the top edge), light yellow:
;     rows 7-15 only (the left column and the lower half of the diagonal)
;   lines 101-116, x 160: name 4, the white outline over sprite 5, a
;     solid dark red square (names 8-11) at x 168, lines 109-124: the
;     outline (lower number) is drawn on top, and the red square shows
;     through its empty middle
;   row 18 "16 X 16 SPRITES"

	include "coleco.inc"

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, big_lines
	call vdp_print_list
	ld hl, sprite_corner_16         ; names 0-3, 4-7, 8-11
	ld de, GFX1_SPRITE_PATTERNS
	ld bc, 3 * 32
	call vdp_copy
	ld hl, big_sprites
	ld de, GFX1_SPRITES
	ld bc, big_sprites_end - big_sprites
	call vdp_copy
	ld a, VDP_R1_SPRITES_16
	call vdp_display_on
big_idle:
	jr big_idle

cart_nmi:
	retn

big_lines:
	dw GFX1_NAMES + 18 * SCREEN_COLUMNS + 8
	db "16 X 16 SPRITES", 0
	dw 0xFFFF

big_sprites:
	db 39, 40, 0, COLOUR_LIGHT_RED
	db 39, 80, 5, COLOUR_WHITE
	db 79, 248, 0, COLOUR_LIGHT_GREEN
	db 248, 120, 0, COLOUR_LIGHT_YELLOW
	db 100, 160, 4, COLOUR_WHITE
	db 108, 168, 8, COLOUR_DARK_RED
	db VDP_SPRITE_END
big_sprites_end:

	include "vdp.inc"
	include "sprite_patterns.inc"
	include "font.inc"
	include "cart_end.inc"
