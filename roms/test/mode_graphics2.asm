; Graphics II: the screen in three thirds of 256 tiles, each third with its
; own 2 KB of patterns and of colours, two colours for every pixel row of
; every tile.
;
; What a correct emulator displays, on a dark blue backdrop and border:
;   top third (lines 0-63): diagonal rainbow bands, every pixel set: the
;     colour at tile column c, line y is (y / 4 + c) mod 16, so each colour
;     runs 4 lines high and steps up one colour per tile to the right;
;     colour 0 shows the backdrop
;   middle third (lines 64-127): 16 vertical bars two tiles (16 pixels) wide;
;     bar b is a checkerboard of 4 x 4 squares in white and colour b (bar 0:
;     white and the backdrop; bar 15 solid white)
;   bottom third (lines 128-191): text whose every pixel row has its own
;     colour, from the top row down: light yellow, dark yellow, light red,
;     medium red, magenta, light blue, cyan, light green:
;     row 17 "GRAPHICS II", row 19 "EVERY PIXEL ROW OF A TILE", row 20
;     "HAS ITS OWN TWO COLOURS", row 22 "TOP BANDS, MIDDLE BARS, TEXT"
; The display stays off for the ten frames or so that drawing takes.
; Tables: patterns 0x0000 (R4 = 0x03), colours 0x2000 (R3 = 0xFF), names
; 0x3800, sprites 0x3B00 (none: the first Y is 0xD0).

	include "coleco.inc"

G2_PATTERNS:            equ 0x0000
G2_COLOURS:             equ 0x2000
G2_NAMES:               equ 0x3800
G2_SPRITES:             equ 0x3B00
G2_THIRD:               equ 0x0800      ; bytes of patterns (or colours) per third

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld hl, g2_registers
	call vdp_write_registers
	ld hl, G2_SPRITES
	call vdp_set_write_address
	ld a, VDP_SPRITE_END
	out (PORT_VDP_DATA), a
	call g2_draw_names
	call g2_draw_bands
	call g2_draw_bars
	call g2_draw_text
	ld a, 0
	call vdp_display_on
g2_idle:
	jr g2_idle

cart_nmi:
	retn

; Names: 0..255 in each of the upper two thirds, spaces in the lowest.
g2_draw_names:
	ld hl, G2_NAMES
	call vdp_set_write_address
	ld c, 2
g2_draw_names_third:
	xor a
g2_draw_names_next:
	out (PORT_VDP_DATA), a
	inc a
	jr nz, g2_draw_names_next
	dec c
	jr nz, g2_draw_names_third
	ld hl, G2_NAMES + 2 * 256
	ld bc, 256
	ld e, ' '
	jp vdp_fill

; Top third: all pattern bits set, foreground (y / 4 + column) mod 16.
g2_draw_bands:
	ld hl, G2_PATTERNS
	ld bc, G2_THIRD
	ld e, 0xFF
	call vdp_fill
	ld hl, G2_COLOURS
	call vdp_set_write_address
	ld c, 0                         ; name: tile row in bits 7-5, column in 4-0
g2_draw_bands_name:
	ld b, 0                         ; pixel row in the tile
g2_draw_bands_row:
	ld a, c
	and 0xE0
	rrca
	rrca                            ; tile row x 8
	add a, b                        ; y
	rrca
	rrca
	and 0x3F                        ; y / 4
	ld d, a
	ld a, c
	and 0x1F
	add a, d
	and 0x0F
	rlca
	rlca
	rlca
	rlca
	out (PORT_VDP_DATA), a
	inc b
	ld a, b
	cp 8
	jr nz, g2_draw_bands_row
	inc c
	jr nz, g2_draw_bands_name
	ret

; Middle third: 4 x 4 checkerboard, white on colour (column / 2).
g2_draw_bars:
	ld hl, G2_PATTERNS + G2_THIRD
	call vdp_set_write_address
	ld b, 0                         ; 256 tiles
g2_draw_bars_pattern:
	ld a, 0xF0
	out (PORT_VDP_DATA), a
	out (PORT_VDP_DATA), a
	out (PORT_VDP_DATA), a
	out (PORT_VDP_DATA), a
	cpl
	out (PORT_VDP_DATA), a
	out (PORT_VDP_DATA), a
	out (PORT_VDP_DATA), a
	out (PORT_VDP_DATA), a
	djnz g2_draw_bars_pattern
	ld hl, G2_COLOURS + G2_THIRD
	call vdp_set_write_address
	ld c, 0
g2_draw_bars_name:
	ld a, c
	and 0x1F
	srl a
	or COLOUR_WHITE << 4
	ld b, 8
	call g2_out_repeat
	inc c
	jr nz, g2_draw_bars_name
	ret

; Bottom third: the font, each glyph row in its own colour.
g2_draw_text:
	ld hl, G2_PATTERNS + 2 * G2_THIRD
	call vdp_load_font
	ld hl, G2_COLOURS + 2 * G2_THIRD
	call vdp_set_write_address
	ld c, 0
g2_draw_text_name:
	ld hl, g2_row_colours
	ld b, 8
g2_draw_text_row:
	ld a, (hl)
	out (PORT_VDP_DATA), a
	inc hl
	djnz g2_draw_text_row
	inc c
	jr nz, g2_draw_text_name
	ld hl, g2_lines
	jp vdp_print_list

; g2_out_repeat: writes A to the data port B times.
g2_out_repeat:
	out (PORT_VDP_DATA), a
	djnz g2_out_repeat
	ret

g2_registers:
	db VDP_R0_GRAPHICS2             ; R0
	db VDP_R1_16K                   ; R1: display off while drawing
	db G2_NAMES / 0x400             ; R2
	db 0xFF                         ; R3: colours at 0x2000
	db 0x03                         ; R4: patterns at 0x0000
	db G2_SPRITES / 0x80            ; R5
	db 0x03                         ; R6
	db COLOUR_DARK_BLUE             ; R7

g2_row_colours:
	db COLOUR_LIGHT_YELLOW << 4
	db COLOUR_DARK_YELLOW << 4
	db COLOUR_LIGHT_RED << 4
	db COLOUR_MEDIUM_RED << 4
	db COLOUR_MAGENTA << 4
	db COLOUR_LIGHT_BLUE << 4
	db COLOUR_CYAN << 4
	db COLOUR_LIGHT_GREEN << 4

g2_lines:
	dw G2_NAMES + 17 * SCREEN_COLUMNS + 10
	db "GRAPHICS II", 0
	dw G2_NAMES + 19 * SCREEN_COLUMNS + 3
	db "EVERY PIXEL ROW OF A TILE", 0
	dw G2_NAMES + 20 * SCREEN_COLUMNS + 4
	db "HAS ITS OWN TWO COLOURS", 0
	dw G2_NAMES + 22 * SCREEN_COLUMNS + 2
	db "TOP BANDS, MIDDLE BARS, TEXT", 0
	dw 0xFFFF

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
