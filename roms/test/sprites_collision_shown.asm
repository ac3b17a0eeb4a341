; Sprites: the collision flag (status bit 5) counts only pixels the frame
; shows: not on lines below the picture, not beyond its right edge, not
; for a sprite dropped as the fifth on its lines; the early clock moves a
; sprite for the test as it does on the screen. The program shows five
; pairs one after another, one frame each, and keeps the status byte read
; at the end of each frame in RAM.
;
; RAM results (0x7000 on):
;   0x7000  overlapping pair on lines 196-203, below the picture:   0x82
;   0x7001  pair at X 255 and 2, meeting only past the right edge:  0x82
;   0x7002  sprite 4 on sprite 0, but the fifth on all its lines:
;           no collision, the fifth flag with sprite 4:             0xC4
;   0x7003  overlapping pair whose first line is 191, the last:     0xA2
;   0x7004  X 72 with the early clock (x 40) on a sprite at x 44:   0xA2
;   0x7005  status read again at once: flags cleared:               0x02
;   0x7006  0x01 when done
;
; What a correct emulator displays, on a dark blue backdrop:
;   row 3 "BELOW", row 5 "EDGE", row 7 "FIFTH", row 9 "LAST LINE", row 11
;   "EARLY CLOCK", row 13 "AGAIN", each followed at column 14 by its
;   stored status in hex (82, 82, C4, A2, A2, 02);
;   the last pair on lines 141-148: a light red 8 x 8 block at x 40-47 and
;   a light green one at x 44-51 behind it (x 48-51 show green).

	include "coleco.inc"

SHOWN_RESULTS:          equ RAM_MIRROR
SHOWN_DONE:             equ RAM_MIRROR + 6

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	xor a
	ld (SHOWN_DONE), a
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, sprite_solid_8
	ld bc, 8
	call stages_patterns
	ld hl, shown_stages
	ld de, SHOWN_RESULTS
	call stages_run_again
	ld hl, shown_lines
	call vdp_print_list
	ld hl, GFX1_NAMES + 3 * SCREEN_COLUMNS + 14
	ld de, SHOWN_RESULTS
	ld b, 6
	call stages_show
	ld a, 1
	ld (SHOWN_DONE), a
shown_idle:
	jr shown_idle

cart_nmi:
	retn

shown_lines:
	dw GFX1_NAMES + 3 * SCREEN_COLUMNS + 2
	db "BELOW", 0
	dw GFX1_NAMES + 5 * SCREEN_COLUMNS + 2
	db "EDGE", 0
	dw GFX1_NAMES + 7 * SCREEN_COLUMNS + 2
	db "FIFTH", 0
	dw GFX1_NAMES + 9 * SCREEN_COLUMNS + 2
	db "LAST LINE", 0
	dw GFX1_NAMES + 11 * SCREEN_COLUMNS + 2
	db "EARLY CLOCK", 0
	dw GFX1_NAMES + 13 * SCREEN_COLUMNS + 2
	db "AGAIN", 0
	dw 0xFFFF

; Y, X, pattern, colour; a sprite covers lines Y + 1 to Y + 8.
shown_below:
	db 195, 40, 0, COLOUR_LIGHT_RED
	db 195, 42, 0, COLOUR_LIGHT_GREEN
	db VDP_SPRITE_END
shown_edge:
	db 60, 255, 0, COLOUR_LIGHT_RED
	db 60, 2, 0, COLOUR_LIGHT_GREEN
	db VDP_SPRITE_END
shown_fifth:
	db 60, 0, 0, COLOUR_LIGHT_RED
	db 60, 40, 0, COLOUR_LIGHT_GREEN
	db 60, 80, 0, COLOUR_LIGHT_YELLOW
	db 60, 120, 0, COLOUR_CYAN
	db 60, 2, 0, COLOUR_MAGENTA
	db VDP_SPRITE_END
shown_last_line:
	db 190, 40, 0, COLOUR_LIGHT_RED
	db 190, 42, 0, COLOUR_LIGHT_GREEN
	db VDP_SPRITE_END
shown_early_clock:
	db 140, 72, 0, VDP_EARLY_CLOCK | COLOUR_LIGHT_RED
	db 140, 44, 0, COLOUR_LIGHT_GREEN
	db VDP_SPRITE_END
shown_end:

shown_stages:
	db 0, shown_edge - shown_below
	dw shown_below
	db 0, shown_fifth - shown_edge
	dw shown_edge
	db 0, shown_last_line - shown_fifth
	dw shown_fifth
	db 0, shown_early_clock - shown_last_line
	dw shown_last_line
	db 0, shown_end - shown_early_clock
	dw shown_early_clock
	db STAGES_END

	include "vdp.inc"
	include "sprite_stages.inc"
	include "sprite_patterns.inc"
	include "font.inc"
	include "cart_end.inc"
