; Graphics II with the table masks a game uses to share one third's
; tables over the whole screen: R3 = 0x9F (colours at 0x2000, address bits
; 12-11 masked off) and R4 = 0x00 (patterns at 0x0000, bits 12-11 masked
; off), so every third takes the patterns and colours of the first.
;
; The first third's patterns hold the font and its colours are white on
; dark blue; the other thirds' patterns are solid and their colours medium
; red on medium red, which only a chip that ignores the masks shows.
; What a correct emulator displays, white text on dark blue over the whole
; screen: in each third (rows 2, 10 and 18) "THIRD 0, 1 or 2" and two rows
; below "THE FIRST THIRD'S TABLES"; no red anywhere.
; Tables: names 0x3800, sprites 0x3B00 (none: the first Y is 0xD0).

	include "coleco.inc"

MASK_PATTERNS:          equ 0x0000
MASK_COLOURS:           equ 0x2000
MASK_NAMES:             equ 0x3800
MASK_SPRITES:           equ 0x3B00
MASK_THIRD:             equ 0x0800      ; bytes of patterns (or colours) per third

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld hl, mask_registers
	call vdp_write_registers
	ld hl, MASK_SPRITES
	call vdp_set_write_address
	ld a, VDP_SPRITE_END
	out (PORT_VDP_DATA), a
	ld hl, MASK_NAMES               ; every name a space
	ld bc, SCREEN_COLUMNS * SCREEN_ROWS
	ld e, ' '
	call vdp_fill
	ld hl, MASK_PATTERNS            ; the first third: blank, then the font
	ld bc, MASK_THIRD
	ld e, 0
	call vdp_fill
	ld hl, MASK_PATTERNS
	call vdp_load_font
	ld hl, MASK_COLOURS
	ld bc, MASK_THIRD
	ld e, COLOUR_WHITE << 4 | COLOUR_DARK_BLUE
	call vdp_fill
	ld hl, MASK_PATTERNS + MASK_THIRD   ; the other two: solid red
	ld bc, 2 * MASK_THIRD
	ld e, 0xFF
	call vdp_fill
	ld hl, MASK_COLOURS + MASK_THIRD
	ld bc, 2 * MASK_THIRD
	ld e, COLOUR_MEDIUM_RED << 4 | COLOUR_MEDIUM_RED
	call vdp_fill
	ld hl, mask_lines
	call vdp_print_list
	xor a
	call vdp_display_on
mask_idle:
	jr mask_idle

cart_nmi:
	retn

mask_registers:
	db VDP_R0_GRAPHICS2             ; R0
	db VDP_R1_16K                   ; R1: display off while drawing
	db MASK_NAMES / 0x400           ; R2
	db 0x9F                         ; R3: colours at 0x2000, one third's worth
	db 0x00                         ; R4: patterns at 0x0000, one third's worth
	db MASK_SPRITES / 0x80          ; R5
	db 0x03                         ; R6
	db COLOUR_DARK_BLUE             ; R7

mask_lines:
	dw MASK_NAMES + 2 * SCREEN_COLUMNS + 4
	db "THIRD 0", 0
	dw MASK_NAMES + 4 * SCREEN_COLUMNS + 4
	db "THE FIRST THIRD'S TABLES", 0
	dw MASK_NAMES + 10 * SCREEN_COLUMNS + 4
	db "THIRD 1", 0
	dw MASK_NAMES + 12 * SCREEN_COLUMNS + 4
	db "THE FIRST THIRD'S TABLES", 0
	dw MASK_NAMES + 18 * SCREEN_COLUMNS + 4
	db "THIRD 2", 0
	dw MASK_NAMES + 20 * SCREEN_COLUMNS + 4
	db "THE FIRST THIRD'S TABLES", 0
	dw 0xFFFF

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
