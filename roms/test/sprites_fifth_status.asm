; Sprites: the fifth-sprite flag (status bit 6) and the sprite number
; (bits 0-4). At a frame end they report the fifth sprite of the first line
; from the top that has five, or without one the number of the last entry
; looked at: the terminator (Y 208), or 31 when all 32 entries are in use.
; Lines below the picture do not count. A status read clears the flag and
; keeps the number. The program shows five tables one after another, one
; frame each, and keeps the status byte read at the end of each frame.
;
; RAM results (0x7000 on):
;   0x7000  three sprites on a line, the terminator entry 3:        0x83
;   0x7001  32 sprites 5 lines apart, no terminator:                0x9F
;   0x7002  five on lines 196-203, below the picture:               0x85
;   0x7003  five on a line:                                         0xC4
;   0x7004  five on lines 161-168 (sprites 0-4) and five on lines
;           121-128 (sprites 5-9): the upper line's fifth, 9:       0xC9
;   0x7005  status read again at once: flag cleared, number kept:  0x09
;   0x7006  0x01 when done
;
; What a correct emulator displays, on a dark blue backdrop:
;   row 2 "THREE", row 4 "ALL 32", row 6 "BELOW", row 8 "FIVE", row 10
;   "UPPER LINE FIRST", row 12 "AGAIN", each followed at column 20 by its
;   stored status in hex (83, 9F, 85, C4, C9, 09);
;   lines 121-128 and 161-168: 8 x 8 blocks at x 0, 40, 80, 120 (light red,
;   light green, light yellow, cyan); the fifth of each line, the magenta
;   one at x 160, is not drawn.

	include "coleco.inc"

FIFTH_RESULTS:          equ RAM_MIRROR
FIFTH_DONE:             equ RAM_MIRROR + 6

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	xor a
	ld (FIFTH_DONE), a
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, sprite_solid_8
	ld bc, 8
	call stages_patterns
	ld hl, fifth_stages
	ld de, FIFTH_RESULTS
	call stages_run_again
	ld hl, fifth_lines
	call vdp_print_list
	ld hl, GFX1_NAMES + 2 * SCREEN_COLUMNS + 20
	ld de, FIFTH_RESULTS
	ld b, 6
	call stages_show
	ld a, 1
	ld (FIFTH_DONE), a
fifth_idle:
	jr fifth_idle

cart_nmi:
	retn

fifth_lines:
	dw GFX1_NAMES + 2 * SCREEN_COLUMNS + 2
	db "THREE", 0
	dw GFX1_NAMES + 4 * SCREEN_COLUMNS + 2
	db "ALL 32", 0
	dw GFX1_NAMES + 6 * SCREEN_COLUMNS + 2
	db "BELOW", 0
	dw GFX1_NAMES + 8 * SCREEN_COLUMNS + 2
	db "FIVE", 0
	dw GFX1_NAMES + 10 * SCREEN_COLUMNS + 2
	db "UPPER LINE FIRST", 0
	dw GFX1_NAMES + 12 * SCREEN_COLUMNS + 2
	db "AGAIN", 0
	dw 0xFFFF

; Y, X, pattern, colour; a sprite covers lines Y + 1 to Y + 8.
fifth_three:
	db 60, 0, 0, COLOUR_LIGHT_RED
	db 60, 40, 0, COLOUR_LIGHT_GREEN
	db 60, 80, 0, COLOUR_LIGHT_YELLOW
	db VDP_SPRITE_END
fifth_all:                              ; no terminator: the table is full
	db 0, 0, 0, 9
	db 5, 8, 0, 3
	db 10, 16, 0, 11
	db 15, 24, 0, 7
	db 20, 32, 0, 13
	db 25, 40, 0, 15
	db 30, 48, 0, 9
	db 35, 56, 0, 3
	db 40, 64, 0, 11
	db 45, 72, 0, 7
	db 50, 80, 0, 13
	db 55, 88, 0, 15
	db 60, 96, 0, 9
	db 65, 104, 0, 3
	db 70, 112, 0, 11
	db 75, 120, 0, 7
	db 80, 128, 0, 13
	db 85, 136, 0, 15
	db 90, 144, 0, 9
	db 95, 152, 0, 3
	db 100, 160, 0, 11
	db 105, 168, 0, 7
	db 110, 176, 0, 13
	db 115, 184, 0, 15
	db 120, 192, 0, 9
	db 125, 200, 0, 3
	db 130, 208, 0, 11
	db 135, 216, 0, 7
	db 140, 224, 0, 13
	db 145, 232, 0, 15
	db 150, 240, 0, 9
	db 155, 248, 0, 3
fifth_below:
	db 195, 0, 0, COLOUR_LIGHT_RED
	db 195, 40, 0, COLOUR_LIGHT_GREEN
	db 195, 80, 0, COLOUR_LIGHT_YELLOW
	db 195, 120, 0, COLOUR_CYAN
	db 195, 160, 0, COLOUR_MAGENTA
	db VDP_SPRITE_END
fifth_five:
	db 60, 0, 0, COLOUR_LIGHT_RED
	db 60, 40, 0, COLOUR_LIGHT_GREEN
	db 60, 80, 0, COLOUR_LIGHT_YELLOW
	db 60, 120, 0, COLOUR_CYAN
	db 60, 160, 0, COLOUR_MAGENTA
	db VDP_SPRITE_END
fifth_two_lines:
	db 160, 0, 0, COLOUR_LIGHT_RED
	db 160, 40, 0, COLOUR_LIGHT_GREEN
	db 160, 80, 0, COLOUR_LIGHT_YELLOW
	db 160, 120, 0, COLOUR_CYAN
	db 160, 160, 0, COLOUR_MAGENTA
	db 120, 0, 0, COLOUR_LIGHT_RED
	db 120, 40, 0, COLOUR_LIGHT_GREEN
	db 120, 80, 0, COLOUR_LIGHT_YELLOW
	db 120, 120, 0, COLOUR_CYAN
	db 120, 160, 0, COLOUR_MAGENTA
	db VDP_SPRITE_END
fifth_end:

fifth_stages:
	db 0, fifth_all - fifth_three
	dw fifth_three
	db 0, fifth_below - fifth_all
	dw fifth_all
	db 0, fifth_five - fifth_below
	dw fifth_below
	db 0, fifth_two_lines - fifth_five
	dw fifth_five
	db 0, fifth_end - fifth_two_lines
	dw fifth_two_lines
	db STAGES_END

	include "vdp.inc"
	include "sprite_stages.inc"
	include "sprite_patterns.inc"
	include "font.inc"
	include "cart_end.inc"
