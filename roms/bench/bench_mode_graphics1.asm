; Graphics I for measuring the line renderer: every VRAM table full of
; pseudo-random bytes and 32 sprites, four on every line of eight 24-line
; bands (bench_screen.inc).
;
; What a correct emulator displays once the display comes on (filling VRAM
; with it off takes about twenty frames): 32 x 24 tiles of noise patterns in
; noise colours (colour 0 shows the dark blue backdrop) under 32
; noise-patterned 16x16 sprites in colours 1 to 15, four side by side in
; each of eight bands, each band 4 pixels further right than the one above.
; The CPU then idles in a loop.

	include "coleco.inc"

BENCH_R0:               equ 0x00
BENCH_NAMES:            equ 0x06
BENCH_COLOURS:          equ 0x80
BENCH_PATTERNS:         equ 0x00
BENCH_SPRITES:          equ 0x1B00
BENCH_SPRITE_PATTERNS:  equ 0x07
BENCH_BACKDROP:         equ 0x04
BENCH_DISPLAY:          equ VDP_R1_SPRITES_16

	include "cart_header.inc"
	include "bench_screen.inc"
