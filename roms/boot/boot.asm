; ColecoWiz boot ROM: stands in for the console's BIOS ("coleco.rom") when the
; user has not supplied one. 8192 bytes at 0x0000.
;
; It starts a cartridge the way the console does: stack in RAM, sound chip
; silenced, then the header at 0x8000 decides:
;   0x55 0xAA  start at once, through the start address at 0x800A;
;   0xAA 0x55  show the title screen for two seconds (120 frames), then start;
;   anything else (no cartridge: 0xFF 0xFF)  show "NO CARTRIDGE" and stop.
; The restart vectors RST 08h..30h jump to the cartridge's table at 0x800C,
; 0x800F, 0x8012, 0x8015, 0x8018, 0x801B, RST 38h to 0x801E and the frame
; interrupt (NMI at 0x0066) to 0x8021.
; Like the console's BIOS, the word at 0x006C points 128 bytes past the start
; of the font: 96 glyphs of eight bytes for characters 0x20-0x7F, top row
; first, bit 7 the leftmost pixel (our own 5x7 font of roms/include/font.inc,
; followed by its block glyph for 0x7F). Programs copy them into their
; pattern tables from there.
; None of the console BIOS's other library routines are here: games that call
; into the BIOS need the real one.
;
; What a correct emulator displays:
;   title screen: dark blue backdrop, "ColecoWiz" in big yellow
;   letters (24 x 32 pixels each) on rows 4-7, "COLECOVISION EMULATOR" in
;   white on row 12 and "STARTING GAME..." on row 16;
;   no cartridge: the same big "ColecoWiz", then "NO CARTRIDGE" in white on
;   row 14, in a red bar across rows 13-15, and "PRESS SELECT AND LOAD A
;   GAME" in white on row 18.

	include "coleco.inc"

BOOT_TITLE_FRAMES:      equ 120
BIOS_FONT_POINTER_OFFSET: equ 128       ; the pointer at BIOS_FONT_POINTER is this far into the font
BOOT_BIG_TILES:         equ 0x80        ; quadrant tiles: colour groups 16 and 17
BOOT_BAR_NAMES:         equ 0x80        ; added to a character for the red bar:
                                        ; 0xA0 space, 0xC0-0xDF letters (groups 20-27)
BOOT_LOGO_AT:           equ GFX1_NAMES + 4 * SCREEN_COLUMNS + 2

	org BIOS_START
boot_reset:
	di
	ld sp, STACK_TOP
	jp boot_main

	ds 0x0008 - $, 0xFF
	jp CART_RST_08
	ds 0x0010 - $, 0xFF
	jp CART_RST_10
	ds 0x0018 - $, 0xFF
	jp CART_RST_18
	ds 0x0020 - $, 0xFF
	jp CART_RST_20
	ds 0x0028 - $, 0xFF
	jp CART_RST_28
	ds 0x0030 - $, 0xFF
	jp CART_RST_30
	ds 0x0038 - $, 0xFF
	jp CART_RST_38
	ds 0x0066 - $, 0xFF
	jp CART_NMI

	ds BIOS_FONT_POINTER - $, 0xFF
	dw font_5x7 + BIOS_FONT_POINTER_OFFSET

boot_main:
	im 1
	call psg_silence
	in a, (PORT_VDP_CONTROL)        ; completes any half-written control pair
	ld hl, (CART_START)             ; L = first header byte, H = second
	ld a, l
	cp CART_MAGIC_FAST_1
	jr nz, boot_check_title
	ld a, h
	cp CART_MAGIC_FAST_2
	jr z, boot_start_cartridge
boot_check_title:
	ld a, l
	cp CART_MAGIC_TITLE_1
	jr nz, boot_no_cartridge
	ld a, h
	cp CART_MAGIC_TITLE_2
	jr nz, boot_no_cartridge
	call boot_title_screen
boot_start_cartridge:
	ld hl, (CART_START_VECTOR)
	jp (hl)

boot_no_cartridge:
	call boot_screen_setup
	call boot_bar_setup
	ld hl, GFX1_NAMES + 13 * SCREEN_COLUMNS
	ld bc, 3 * SCREEN_COLUMNS
	ld e, ' ' + BOOT_BAR_NAMES
	call vdp_fill
	ld hl, boot_no_cartridge_text
	ld de, GFX1_NAMES + 14 * SCREEN_COLUMNS + 10
	call boot_print_bar
	ld hl, boot_select_text
	call vdp_print_list
	xor a
	call vdp_display_on
boot_stop:
	jr boot_stop

; The title screen, shown for BOOT_TITLE_FRAMES frames; leaves the display
; off for the game.
boot_title_screen:
	call boot_screen_setup
	ld hl, boot_title_text
	call vdp_print_list
	xor a
	call vdp_display_on
	in a, (PORT_VDP_CONTROL)        ; count whole frames from here
	ld b, BOOT_TITLE_FRAMES
	call vdp_wait_frames
	ld a, VDP_R1_16K
	ld c, 1
	jp vdp_write_register

; Graphics I screen with the big logo, shared by both screens.
boot_screen_setup:
	ld de, (COLOUR_WHITE << 4 | COLOUR_TRANSPARENT) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, GFX1_PATTERNS + BOOT_BIG_TILES * 8
	call big_load_tiles
	ld hl, GFX1_COLOURS + BOOT_BIG_TILES / 8
	call vdp_set_write_address
	ld a, COLOUR_DARK_YELLOW << 4 | COLOUR_TRANSPARENT
	out (PORT_VDP_DATA), a
	out (PORT_VDP_DATA), a
	ld hl, boot_logo_text
	ld de, BOOT_LOGO_AT
	ld bc, BOOT_BIG_TILES << 8
	jp big_print

; The red bar's characters: a second copy of the space and of the glyphs
; 0x40-0x5F (capital letters) in white on red, at their codes + 0x80.
boot_bar_setup:
	ld hl, font_5x7
	ld de, GFX1_PATTERNS + (' ' + BOOT_BAR_NAMES) * 8
	ld bc, 8
	call vdp_copy
	ld hl, font_5x7 + ('@' - FONT_FIRST_CHAR) * 8
	ld de, GFX1_PATTERNS + ('@' + BOOT_BAR_NAMES) * 8
	ld bc, 32 * 8
	call vdp_copy
	ld hl, GFX1_COLOURS + (' ' + BOOT_BAR_NAMES) / 8
	ld bc, 8
	ld e, COLOUR_WHITE << 4 | COLOUR_MEDIUM_RED
	jp vdp_fill

; boot_print_bar: HL = text ending in 0, DE = VRAM address; prints it in the
; red bar's characters.
boot_print_bar:
	ex de, hl
	call vdp_set_write_address
	ex de, hl
boot_print_bar_next:
	ld a, (hl)
	inc hl
	or a
	ret z
	add a, BOOT_BAR_NAMES
	out (PORT_VDP_DATA), a
	jr boot_print_bar_next

boot_logo_text:
	db "ColecoWiz", 0

boot_title_text:
	dw GFX1_NAMES + 12 * SCREEN_COLUMNS + 5
	db "COLECOVISION EMULATOR", 0
	dw GFX1_NAMES + 16 * SCREEN_COLUMNS + 8
	db "STARTING GAME...", 0
	dw 0xFFFF

boot_no_cartridge_text:
	db "NO CARTRIDGE", 0

boot_select_text:
	dw GFX1_NAMES + 18 * SCREEN_COLUMNS + 2
	db "PRESS SELECT AND LOAD A GAME", 0
	dw 0xFFFF

	include "vdp.inc"
	include "bigtext.inc"
	include "psg.inc"
	include "font.inc"

	ds 0x2000 - $, 0xFF
