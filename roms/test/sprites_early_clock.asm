; Sprites: the early-clock bit (bit 7 of the colour byte) moves a sprite 32
; pixels left, so it can enter from the left edge; sprites are clipped at
; both edges of the picture, never drawn into the border.
;
; What a correct emulator displays, on a dark blue backdrop, 8 x 8 corner
; sprites (row 0 a full bar, then a left column and a diagonal):
;   lines 41-48: x 252, no early clock (light red): only its left 4 columns,
;     at picture x 252-255
;   lines 57-64: x 4 with early clock (light green): nothing (x -28)
;   lines 73-80: x 30 with early clock (light yellow): its right 6 columns
;     at picture x 0-5 (x -2)
;   lines 89-96: x 100 with early clock (cyan): whole, at picture x 68
;   lines 105-112: x 68, no early clock (magenta): whole, at picture x 68,
;     straight below the cyan one
;   row 16 "EARLY CLOCK: 32 PIXELS LEFT"

	include "coleco.inc"

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, early_lines
	call vdp_print_list
	ld hl, sprite_corner_8
	ld de, GFX1_SPRITE_PATTERNS
	ld bc, 8
	call vdp_copy
	ld hl, early_sprites
	ld de, GFX1_SPRITES
	ld bc, early_sprites_end - early_sprites
	call vdp_copy
	xor a
	call vdp_display_on
early_idle:
	jr early_idle

cart_nmi:
	retn

early_lines:
	dw GFX1_NAMES + 16 * SCREEN_COLUMNS + 2
	db "EARLY CLOCK: 32 PIXELS LEFT", 0
	dw 0xFFFF

early_sprites:
	db 40, 252, 0, COLOUR_LIGHT_RED
	db 56, 4, 0, VDP_EARLY_CLOCK | COLOUR_LIGHT_GREEN
	db 72, 30, 0, VDP_EARLY_CLOCK | COLOUR_LIGHT_YELLOW
	db 88, 100, 0, VDP_EARLY_CLOCK | COLOUR_CYAN
	db 104, 68, 0, COLOUR_MAGENTA
	db VDP_SPRITE_END
early_sprites_end:

	include "vdp.inc"
	include "sprite_patterns.inc"
	include "font.inc"
	include "cart_end.inc"
