; Multicolour for measuring the line renderer: every VRAM table full of
; pseudo-random bytes and 32 sprites, four on every line of eight 24-line
; bands (bench_screen.inc).
;
; What a correct emulator displays once the display comes on (filling VRAM
; with it off takes about twenty frames): 64 x 48 blocks of 4 x 4 pixels in
; noise colours (colour 0 shows the dark blue backdrop) under 32
; noise-patterned 16x16 sprites in colours 1 to 15, four side by side in
; each of eight bands.
; The CPU then idles in a loop.
; Tables: R2 = 0x06, R3 = 0x00, R4 = 0x00, sprite attributes 0x1B00, R6 = 0x07.

	include "coleco.inc"

BENCH_SPRITES:          equ 0x1B00

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld hl, bench_registers
	call vdp_write_registers
	call bench_fill_random
	ld hl, BENCH_SPRITES
	call bench_place_sprites
	ld a, VDP_R1_MULTICOLOUR | VDP_R1_SPRITES_16
	call vdp_display_on
bench_idle:
	jr bench_idle

cart_nmi:
	retn

bench_registers:
	db 0x00                         ; R0
	db VDP_R1_16K                   ; R1: display off while filling
	db 0x06                         ; R2: names
	db 0x00                         ; R3: colours
	db 0x00                         ; R4: patterns
	db BENCH_SPRITES / 0x80         ; R5: sprite attributes
	db 0x07                         ; R6: sprite patterns
	db 0x04                         ; R7: text colour, backdrop

	include "vdp.inc"
	include "font.inc"
	include "bench_screen.inc"
	include "cart_end.inc"
