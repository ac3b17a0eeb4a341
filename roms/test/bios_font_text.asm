; Text in the BIOS's font, found the way homebrew finds it: the word at
; 0x006C points 128 bytes past the start of 96 glyphs for characters
; 0x20-0x7F, which the program copies to patterns 0x20-0x7F of its own
; table. The program brings no font of its own.
;
; What a correct emulator displays, white on a dark blue backdrop:
;   row 2   "FONT OF THE BOOT ROM"
;   rows 5-7  the 96 characters 0x20-0x7F, 32 to a row (row 7 ends with
;           "~" and the checkered block of 0x7F)
;   row 10  "The quick brown fox jumps over"
;   row 11  "the lazy dog. 0123456789"
;   row 13  "Hello, world! (a+b)*c=[d]/{e}"
; Tables: names 0x1800, colours 0x2000, patterns 0x0000.

	include "coleco.inc"

FONT_GLYPHS:            equ 96
FONT_FIRST:             equ 0x20

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld hl, font_registers
	ld c, VDP_REGISTER
font_registers_next:
	ld a, (hl)
	out (PORT_VDP_CONTROL), a
	ld a, c
	out (PORT_VDP_CONTROL), a
	inc hl
	inc c
	ld a, c
	cp VDP_REGISTER + 8
	jr nz, font_registers_next
	ld hl, GFX1_COLOURS
	ld bc, 32
	ld e, COLOUR_WHITE << 4 | COLOUR_TRANSPARENT
	call font_fill
	ld hl, GFX1_NAMES
	ld bc, SCREEN_COLUMNS * SCREEN_ROWS
	ld e, ' '
	call font_fill
	ld hl, GFX1_SPRITES
	ld bc, 1
	ld e, VDP_SPRITE_END
	call font_fill
	; The glyphs start 128 bytes before where the BIOS's word points.
	ld hl, (BIOS_FONT_POINTER)
	ld de, -128
	add hl, de
	ld de, GFX1_PATTERNS + FONT_FIRST * 8
	ld bc, FONT_GLYPHS * 8
	call font_copy
	ld hl, GFX1_NAMES + 5 * SCREEN_COLUMNS          ; every character
	call font_write_address
	ld a, FONT_FIRST
	ld b, FONT_GLYPHS
font_all_next:
	out (PORT_VDP_DATA), a
	inc a
	djnz font_all_next
	ld hl, font_texts
font_text_next:
	ld e, (hl)
	inc hl
	ld d, (hl)
	inc hl
	ld a, d
	and e
	inc a
	jr z, font_texts_done
	ex de, hl
	call font_write_address
	ex de, hl
font_char_next:
	ld a, (hl)
	inc hl
	or a
	jr z, font_text_next
	out (PORT_VDP_DATA), a
	jr font_char_next
font_texts_done:
	ld a, VDP_R1_16K | VDP_R1_DISPLAY
	out (PORT_VDP_CONTROL), a
	ld a, VDP_REGISTER | 1
	out (PORT_VDP_CONTROL), a
font_idle:
	jr font_idle

cart_nmi:
	retn

; font_write_address: HL = VRAM address. Clobbers A.
font_write_address:
	ld a, l
	out (PORT_VDP_CONTROL), a
	ld a, h
	or VDP_WRITE_ADDRESS
	out (PORT_VDP_CONTROL), a
	ret

; font_fill: HL = VRAM address, BC = count, E = byte. Clobbers A, BC.
font_fill:
	call font_write_address
font_fill_next:
	ld a, e
	out (PORT_VDP_DATA), a
	dec bc
	ld a, b
	or c
	jr nz, font_fill_next
	ret

; font_copy: HL = source, DE = VRAM address, BC = count. Clobbers A, BC, HL.
font_copy:
	ex de, hl
	call font_write_address
	ex de, hl
font_copy_next:
	ld a, (hl)
	out (PORT_VDP_DATA), a
	inc hl
	dec bc
	ld a, b
	or c
	jr nz, font_copy_next
	ret

font_registers:
	db 0x00                         ; R0: graphics I
	db VDP_R1_16K                   ; R1: display off while the screen is made
	db GFX1_NAMES / 0x400
	db GFX1_COLOURS / 0x40
	db GFX1_PATTERNS / 0x800
	db GFX1_SPRITES / 0x80
	db GFX1_SPRITE_PATTERNS / 0x800
	db COLOUR_WHITE << 4 | COLOUR_DARK_BLUE

font_texts:
	dw GFX1_NAMES + 2 * SCREEN_COLUMNS + 6
	db "FONT OF THE BOOT ROM", 0
	dw GFX1_NAMES + 10 * SCREEN_COLUMNS + 1
	db "The quick brown fox jumps over", 0
	dw GFX1_NAMES + 11 * SCREEN_COLUMNS + 1
	db "the lazy dog. 0123456789", 0
	dw GFX1_NAMES + 13 * SCREEN_COLUMNS + 1
	db "Hello, world! (a+b)*c=[d]/{e}", 0
	dw 0xFFFF

	include "cart_end.inc"
