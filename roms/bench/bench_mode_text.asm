; Text mode for measuring the line renderer: every VRAM table full of
; pseudo-random bytes and 32 sprites, four on every line of eight 24-line
; bands (bench_screen.inc).
;
; What a correct emulator displays once the display comes on (filling VRAM
; with it off takes about twenty frames): 40 x 24 cells of noise patterns, white
; on the dark blue backdrop, in the middle 240 columns; no sprites (text
; mode has none, though the attribute table holds 32).
; The CPU then idles in a loop.

	include "coleco.inc"

BENCH_R0:               equ 0x00
BENCH_NAMES:            equ 0x02
BENCH_COLOURS:          equ 0x00
BENCH_PATTERNS:         equ 0x00
BENCH_SPRITES:          equ 0x1B00
BENCH_SPRITE_PATTERNS:  equ 0x07
BENCH_BACKDROP:         equ 0xF4
BENCH_DISPLAY:          equ VDP_R1_TEXT

	include "cart_header.inc"
	include "bench_screen.inc"
