; Sprites: magnification (R1 bit 0) draws every sprite pixel 2 x 2, so an
; 8 x 8 sprite covers 16 x 16 and counts on 16 lines: towards the four a
; line shows, the fifth-sprite flag and collisions. The program shows the
; same table twice, first unmagnified, then magnified, one frame each, and
; keeps the status byte read at the end of each frame in RAM.
;
; RAM results (0x7000 on):
;   0x7000  status, 8 x 8: no sprite shares a line with four others, no
;           two touch; sprite field 10, the terminator:            0x8A
;   0x7001  status, magnified: the fifth flag with sprite 4, and the
;           collision flag:                                         0xE4
;   0x7002  status read again at once: flags cleared, number kept: 0x04
;   0x7003  0x01 when done
;
; What a correct emulator displays, on a dark blue backdrop, every sprite
; pixel as a 2 x 2 block:
;   row 5 "8X8", row 7 "MAGNIFIED", row 9 "AGAIN", each followed at column
;   14 by its stored status in hex (8A, E4, 04);
;   lines 100-127: five corner shapes (a full top row, a left column and a
;     diagonal) 3 lines apart at x 40, 80, 120, 160, 200 (light red, light
;     green, light yellow, cyan, magenta), each 16 x 16; all five cover
;     lines 112-115, where the magenta one (sprite 4) is not drawn;
;   lines 151-166: a light red 16 x 16 block at x 40-55 and a light green
;     one at x 50-65 behind it (x 56-65 show green);
;   white corners cut by the edges: lines 0-10 the lower part of one at
;     x 100 (its pattern rows 2.5 to 7: Y 250 is 6 lines above the top);
;     lines 31-46 one at x 248 showing its left 8 columns, and one with
;     the early clock at x -12 showing its right 4 columns at x 0-3.

	include "coleco.inc"

MAG_RESULTS:            equ RAM_MIRROR
MAG_DONE:               equ RAM_MIRROR + 3

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	xor a
	ld (MAG_DONE), a
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, sprite_corner_8          ; pattern 0 the corner, 1 solid
	ld bc, 16
	call stages_patterns
	ld hl, mag_stages
	ld de, MAG_RESULTS
	call stages_run_again
	ld hl, mag_lines
	call vdp_print_list
	ld hl, GFX1_NAMES + 5 * SCREEN_COLUMNS + 14
	ld de, MAG_RESULTS
	ld b, 3
	call stages_show
	ld a, 1
	ld (MAG_DONE), a
mag_idle:
	jr mag_idle

cart_nmi:
	retn

mag_lines:
	dw GFX1_NAMES + 5 * SCREEN_COLUMNS + 2
	db "8X8", 0
	dw GFX1_NAMES + 7 * SCREEN_COLUMNS + 2
	db "MAGNIFIED", 0
	dw GFX1_NAMES + 9 * SCREEN_COLUMNS + 2
	db "AGAIN", 0
	dw 0xFFFF

; Y, X, pattern, colour. Magnified, a sprite covers lines Y + 1 to Y + 16.
mag_table:
	db 99, 40, 0, COLOUR_LIGHT_RED
	db 102, 80, 0, COLOUR_LIGHT_GREEN
	db 105, 120, 0, COLOUR_LIGHT_YELLOW
	db 108, 160, 0, COLOUR_CYAN
	db 111, 200, 0, COLOUR_MAGENTA
	db 150, 40, 1, COLOUR_LIGHT_RED
	db 150, 50, 1, COLOUR_LIGHT_GREEN
	db 250, 100, 0, COLOUR_WHITE
	db 30, 248, 0, COLOUR_WHITE
	db 30, 20, 0, VDP_EARLY_CLOCK | COLOUR_WHITE
	db VDP_SPRITE_END
mag_table_end:

mag_stages:
	db 0, mag_table_end - mag_table
	dw mag_table
	db VDP_R1_MAGNIFY, mag_table_end - mag_table
	dw mag_table
	db STAGES_END

	include "vdp.inc"
	include "sprite_stages.inc"
	include "sprite_patterns.inc"
	include "font.inc"
	include "cart_end.inc"
