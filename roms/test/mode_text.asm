; Text mode: 40 x 24 characters of 6 x 8 pixels, one text colour.
;
; What a correct emulator displays: a dark blue backdrop and border; the
; picture is 240 pixels wide, centred, with 16 border pixels left and right
; (8 in the other modes); white characters:
;   row 0   "TEXT MODE 40 X 24, WHITE ON DARK BLUE"
;   row 2   "0123456789" four times, filling all 40 columns
;   rows 4-6  the font's 95 characters, space to "~", 40 to a row
;   row 8   one unbroken white bar 240 pixels wide and 8 high: 40 cells of
;           pattern 0x01, whose eight bits are all set (text mode shows only
;           bits 7-2, so the cells join without gaps)
;   row 23  "LAST ROW" ending in the last column
; Name table at 0x0800, patterns at 0x0000, R7 = 0xF4.

	include "coleco.inc"

TEXT_NAMES:             equ 0x0800
TEXT_PATTERNS:          equ 0x0000
TEXT_COLUMNS:           equ 40
TEXT_BAR_NAME:          equ 0x01

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld hl, text_registers
	call vdp_write_registers
	ld hl, TEXT_NAMES
	ld bc, TEXT_COLUMNS * SCREEN_ROWS
	ld e, ' '
	call vdp_fill
	ld hl, TEXT_PATTERNS
	call vdp_load_font
	ld hl, TEXT_PATTERNS + TEXT_BAR_NAME * 8
	ld bc, 8
	ld e, 0xFF
	call vdp_fill
	ld hl, text_lines
	call vdp_print_list
	ld hl, TEXT_NAMES + 4 * TEXT_COLUMNS    ; the whole font, row after row
	call vdp_set_write_address
	ld a, FONT_FIRST_CHAR
	ld b, FONT_CHAR_COUNT
text_font_next:
	out (PORT_VDP_DATA), a
	inc a
	djnz text_font_next
	ld hl, TEXT_NAMES + 8 * TEXT_COLUMNS
	ld bc, TEXT_COLUMNS
	ld e, TEXT_BAR_NAME
	call vdp_fill
	ld a, VDP_R1_TEXT
	call vdp_display_on
text_idle:
	jr text_idle

cart_nmi:
	retn

text_registers:
	db 0x00                         ; R0
	db VDP_R1_16K | VDP_R1_TEXT     ; R1: text, display off while drawing
	db TEXT_NAMES / 0x400           ; R2
	db 0x00                         ; R3: no colour table in text mode
	db TEXT_PATTERNS / 0x800        ; R4
	db 0x00                         ; R5: no sprites in text mode
	db 0x00                         ; R6
	db COLOUR_WHITE << 4 | COLOUR_DARK_BLUE

text_lines:
	dw TEXT_NAMES
	db "TEXT MODE 40 X 24, WHITE ON DARK BLUE", 0
	dw TEXT_NAMES + 2 * TEXT_COLUMNS
	db "0123456789012345678901234567890123456789", 0
	dw TEXT_NAMES + 23 * TEXT_COLUMNS + 32
	db "LAST ROW", 0
	dw 0xFFFF

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
