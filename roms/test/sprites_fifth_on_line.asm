; Sprites: at most four on a line; the fifth and later ones are not drawn
; on the lines they share with four sprites of lower number.
;
; What a correct emulator displays, on a dark blue backdrop, 8 x 8 solid
; sprites:
;   row 6 "FIFTH SHARES LINES 68-71"
;   lines 64-71: four squares at x 40, 80, 120, 160 (light red, light green,
;     light yellow, cyan); sprite 4 (magenta, x 200, lines 68-75) shows only
;     its lower half, lines 72-75, where it is alone
;   row 13 "FIFTH SHARES ALL ITS LINES"
;   lines 120-127: sprites 5-8, the same four squares again, all drawn;
;     sprite 9 (magenta, x 200, same lines) is not drawn at all
; (The fifth-sprite status flag is not looked at here.)

	include "coleco.inc"

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, fifth_lines
	call vdp_print_list
	ld hl, sprite_solid_8
	ld de, GFX1_SPRITE_PATTERNS
	ld bc, 8
	call vdp_copy
	ld hl, fifth_sprites
	ld de, GFX1_SPRITES
	ld bc, fifth_sprites_end - fifth_sprites
	call vdp_copy
	xor a
	call vdp_display_on
fifth_idle:
	jr fifth_idle

cart_nmi:
	retn

fifth_lines:
	dw GFX1_NAMES + 6 * SCREEN_COLUMNS + 4
	db "FIFTH SHARES LINES 68-71", 0
	dw GFX1_NAMES + 13 * SCREEN_COLUMNS + 3
	db "FIFTH SHARES ALL ITS LINES", 0
	dw 0xFFFF

; Y, X, pattern, colour. A sprite covers lines Y + 1 to Y + 8.
fifth_sprites:
	db 63, 40, 0, COLOUR_LIGHT_RED
	db 63, 80, 0, COLOUR_LIGHT_GREEN
	db 63, 120, 0, COLOUR_LIGHT_YELLOW
	db 63, 160, 0, COLOUR_CYAN
	db 67, 200, 0, COLOUR_MAGENTA
	db 119, 40, 0, COLOUR_LIGHT_RED
	db 119, 80, 0, COLOUR_LIGHT_GREEN
	db 119, 120, 0, COLOUR_LIGHT_YELLOW
	db 119, 160, 0, COLOUR_CYAN
	db 119, 200, 0, COLOUR_MAGENTA
	db VDP_SPRITE_END
fifth_sprites_end:

	include "vdp.inc"
	include "sprite_patterns.inc"
	include "font.inc"
	include "cart_end.inc"
