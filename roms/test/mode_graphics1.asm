; Graphics I: 32 x 24 tiles of 8 x 8 pixels, two colours for each group of
; eight pattern names.
;
; What a correct emulator displays, on a dark blue backdrop and border:
;   row 0   "GRAPHICS I" in the colours of the character groups
;   rows 3-8  sixteen swatches, two tiles wide, one per colour k = 0..15
;           (left to right): rows 3-4 solid in colour k, rows 5-6 a one-pixel
;           checkerboard of k and 15 - k, rows 7-8 solid in colour 15 - k.
;           Colour 0 is transparent and shows the dark blue backdrop (the
;           first swatch's top, the last swatch's bottom).
;   row 9   the hex digit of each swatch's k under its left tile
;   rows 12-14  the font's 95 characters, 32 to a row, each group of eight
;           codes in its own colour: codes 0x20-0x27 dark blue (so they
;           vanish: only spaces and "!" to "'"), 0x28-0x2F light blue,
;           0x30-0x37 dark red, 0x38-0x3F cyan, 0x40-0x47 medium red, ...
;           0x78-0x7E white (group g has colour g)
; Tables: names 0x1800, colours 0x2000, patterns 0x0000.

	include "coleco.inc"

G1_SWATCH_NAMES:        equ 0x80        ; swatch k: names 0x80 + 8k (+0 solid,
                                        ; +1 checkerboard, +2 background only)

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, GFX1_COLOURS + FONT_FIRST_CHAR / 8       ; group g in colour g
	call vdp_set_write_address
	ld a, FONT_FIRST_CHAR / 8
g1_text_colour:
	ld b, a
	rlca
	rlca
	rlca
	rlca
	out (PORT_VDP_DATA), a
	ld a, b
	inc a
	cp 16
	jr nz, g1_text_colour
	ld hl, GFX1_COLOURS + G1_SWATCH_NAMES / 8       ; group 16 + k: k on 15 - k
	call vdp_set_write_address
	xor a
g1_swatch_colour:
	ld b, a
	rlca
	rlca
	rlca
	rlca
	ld c, a
	ld a, 15
	sub b
	or c
	out (PORT_VDP_DATA), a
	ld a, b
	inc a
	cp 16
	jr nz, g1_swatch_colour
	ld de, GFX1_PATTERNS + G1_SWATCH_NAMES * 8      ; the three tiles of each swatch
	ld b, 16
g1_swatch_tiles:
	push bc
	push de
	ld hl, g1_swatch_patterns
	ld bc, 3 * 8
	call vdp_copy
	pop hl
	ld de, 8 * 8
	add hl, de
	ex de, hl
	pop bc
	djnz g1_swatch_tiles
	ld hl, GFX1_NAMES + 3 * SCREEN_COLUMNS          ; six rows of swatches
	ld c, 0
g1_swatch_row:
	push hl
	call vdp_set_write_address
	ld a, c
	srl a                                           ; rows 3-4: +0, 5-6: +1, 7-8: +2
	ld e, a
	ld a, G1_SWATCH_NAMES
	add a, e
	ld b, 16
g1_swatch_cell:
	out (PORT_VDP_DATA), a
	out (PORT_VDP_DATA), a
	add a, 8
	djnz g1_swatch_cell
	pop hl
	ld de, SCREEN_COLUMNS
	add hl, de
	inc c
	ld a, c
	cp 6
	jr nz, g1_swatch_row
	ld hl, GFX1_NAMES + 9 * SCREEN_COLUMNS          ; the hex digits
	call vdp_set_write_address
	xor a
g1_digit:
	push af
	call vdp_put_hex_digit
	ld a, ' '
	out (PORT_VDP_DATA), a
	pop af
	inc a
	cp 16
	jr nz, g1_digit
	ld hl, GFX1_NAMES + 12 * SCREEN_COLUMNS         ; the font
	call vdp_set_write_address
	ld a, FONT_FIRST_CHAR
	ld b, FONT_CHAR_COUNT
g1_font_next:
	out (PORT_VDP_DATA), a
	inc a
	djnz g1_font_next
	ld hl, g1_title
	ld de, GFX1_NAMES + 11
	call vdp_print
	xor a
	call vdp_display_on
g1_idle:
	jr g1_idle

cart_nmi:
	retn

g1_title:
	db "GRAPHICS I", 0

g1_swatch_patterns:
	db 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF
	db 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55
	db 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
