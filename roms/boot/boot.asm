; ColecoWiz boot ROM: stands in for the console's BIOS ("coleco.rom") when the
; user has not supplied one. 8192 bytes at 0x0000, our own code throughout.
;
; It starts a cartridge the way the console does: stack at 0x73B9, sound chip
; silenced, its own RAM (0x73BA-0x73FF) set up, then the header at 0x8000
; decides:
;   0x55 0xAA  start at once, through the start address at 0x800A;
;   0xAA 0x55  show the title screen for two seconds (the region byte's
;              frames times two), then start;
;   anything else (no cartridge: 0xFF 0xFF)  show "NO CARTRIDGE" and stop.
; The restart vectors RST 08h..30h jump to the cartridge's table at 0x800C,
; 0x800F, 0x8012, 0x8015, 0x8018, 0x801B, RST 38h to 0x801E and the frame
; interrupt (NMI at 0x0066) to 0x8021.
;
; Fixed data, where programs for the console look for it:
;   0x0069  frames per second: 60 (the PAL variant of this image says 50)
;   0x006A  word: the glyph of 'A' in our font
;   0x006C  word: the glyph of '0', 128 bytes past the font's space: 96
;           glyphs of eight bytes for characters 0x20-0x7F, top row first,
;           bit 7 the leftmost pixel (our own 5x7 font of
;           roms/include/font.inc and its block glyph for 0x7F), with (c)
;           and TM glyphs at 0x1D-0x1F before it
;   0x006E  "ColecoWiz boot ROM": how the emulator tells this image from a
;           user's BIOS (only this one gets its region byte set to PAL)
; The console's published library entries (the jump table at 0x1F61-0x1FFF,
; roms/include/os7.inc) are here as os7_*.inc describe; the object routines
; (ACTIVATE, PUTOBJ and their Pascal entries) return at once.
;
; What a correct emulator displays:
;   title screen: dark blue backdrop, "ColecoWiz" in big letters (24 x 32
;   pixels each) on rows 3-6, each tile row in its own colour (red, yellow,
;   green, cyan); the cartridge's two title lines centred in white on rows
;   11 (the header's second segment) and 13 (its first); "(c)YYYY COLECO"
;   centred on row 20, YYYY from the header;
;   no cartridge: the big "ColecoWiz" in yellow on rows 4-7, then "NO
;   CARTRIDGE" in white on row 14, in a red bar across rows 13-15, and
;   "PRESS SELECT AND LOAD A GAME" in white on row 18.

	include "coleco.inc"
	include "os7.inc"

BOOT_TITLE_SECONDS:     equ 2
BIOS_FONT_POINTER_OFFSET: equ 128       ; the pointer at BIOS_FONT_POINTER is this far into the font
BOOT_BIG_TILES:         equ 0x80        ; quadrant tiles: colour groups 16-17 (the title: four sets, 16-23)
BOOT_BAR_NAMES:         equ 0x80        ; added to a character for the red bar:
                                        ; 0xA0 space, 0xC0-0xDF letters (groups 20-27)
BOOT_LOGO_AT:           equ GFX1_NAMES + 4 * SCREEN_COLUMNS + 2

	org BIOS_START
boot_reset:
	di
	ld sp, OS7_STACK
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

	ds OS7_REGION - $, 0xFF
	db 60                           ; NTSC; the emulator makes it 50 for PAL
	dw font_5x7 + ('A' - FONT_FIRST_CHAR) * 8
	dw font_5x7 + BIOS_FONT_POINTER_OFFSET
	db "ColecoWiz boot ROM"

boot_main:
	im 1
	call psg_silence
	in a, (PORT_VDP_CONTROL)        ; completes any half-written control pair
	call boot_ram_init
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

; The ROM's own RAM: everything 0, the VRAM address table of MODE_1's
; layout, the random number generator seeded.
boot_ram_init:
	ld hl, OS7_RAM_START
	ld b, OS7_RAM_SIZE
	xor a
boot_ram_init_next:
	ld (hl), a
	inc hl
	djnz boot_ram_init_next
	call os7_mode_1_tables
	ld hl, OS7_RAND_SEED
	ld (OS7_RAND_NUM), hl
	ret

; The title screen, built with the ROM's own library (MODE_1, LOAD_ASCII)
; so that a game finds that state; shown for BOOT_TITLE_SECONDS without the
; frame interrupt (its handler is the game's), and left with the display
; off.
boot_title_screen:
	call os7_mode_1
	ld bc, 7 << 8 | COLOUR_DARK_BLUE
	call os7_write_register
	call os7_load_ascii
	ld hl, GFX1_NAMES
	ld de, SCREEN_COLUMNS * SCREEN_ROWS
	ld a, ' '
	call os7_fill_vram
	ld hl, GFX1_COLOURS
	ld de, 32
	ld a, COLOUR_WHITE << 4 | COLOUR_TRANSPARENT
	call os7_fill_vram
	ld hl, GFX1_SPRITES
	ld de, 1
	ld a, VDP_SPRITE_END
	call os7_fill_vram
	call boot_title_logo
	ld hl, CART_GAME_NAME
	ld de, GFX1_NAMES + 13 * SCREEN_COLUMNS ; the first segment: the lower line
	call boot_title_segment
	ld de, GFX1_NAMES + 11 * SCREEN_COLUMNS
	call boot_title_segment
	call boot_title_copyright
	ld bc, 1 << 8 | VDP_R1_16K | VDP_R1_DISPLAY
	call os7_write_register
	in a, (PORT_VDP_CONTROL)        ; count whole frames from here
	ld a, (OS7_REGION)
	ld b, BOOT_TITLE_SECONDS
	ld c, a
	xor a
boot_title_frames:
	add a, c
	djnz boot_title_frames
	ld b, a
	call vdp_wait_frames
	ld bc, 1 << 8 | VDP_R1_16K
	jp os7_write_register

; The big "ColecoWiz" in four tile sets, one colour each (colour groups
; 16-23), a tile row from each.
boot_title_logo:
	ld hl, GFX1_PATTERNS + BOOT_BIG_TILES * 8
	ld b, 4
boot_title_logo_set:
	push bc
	push hl
	call big_load_tiles
	pop hl
	ld de, 16 * 8
	add hl, de
	pop bc
	djnz boot_title_logo_set
	ld hl, boot_logo_colours
	ld de, GFX1_COLOURS + BOOT_BIG_TILES / 8
	ld bc, 8
	call os7_write_vram
	ld hl, boot_logo_text
	ld de, GFX1_NAMES + 3 * SCREEN_COLUMNS + 2
	ld bc, BOOT_BIG_TILES << 8 | 16
	jp big_print

boot_logo_colours:                      ; two colour groups per tile set
	db COLOUR_LIGHT_RED << 4, COLOUR_LIGHT_RED << 4
	db COLOUR_LIGHT_YELLOW << 4, COLOUR_LIGHT_YELLOW << 4
	db COLOUR_LIGHT_GREEN << 4, COLOUR_LIGHT_GREEN << 4
	db COLOUR_CYAN << 4, COLOUR_CYAN << 4

; HL = a segment of the header's title, ended by '/' (or after a line's
; width), DE = the name address of its row: prints it centred. Returns HL
; after the '/'. Codes below 0x1D show as spaces. Clobbers A, BC, DE.
boot_title_segment:
	push hl
	ld b, 0
boot_title_measure:
	ld a, (hl)
	cp '/'
	jr z, boot_title_measured
	inc hl
	inc b
	ld a, b
	cp SCREEN_COLUMNS
	jr nz, boot_title_measure
boot_title_measured:
	pop hl
	ld a, SCREEN_COLUMNS
	sub b
	srl a
	add a, e
	ld e, a
	call os7_set_write_de
	inc b
boot_title_segment_next:
	dec b
	jr z, boot_title_segment_end
	ld a, (hl)
	inc hl
	call boot_title_char
	jr boot_title_segment_next
boot_title_segment_end:
	ld a, (hl)
	cp '/'
	ret nz
	inc hl
	ret

boot_title_char:
	cp BOOT_FONT_FIRST
	jr nc, boot_title_char_out
	ld a, ' '
boot_title_char_out:
	out (PORT_VDP_DATA), a
	ret

; HL = the header's four year characters: "(c)YYYY COLECO" on row 20.
boot_title_copyright:
	ld de, GFX1_NAMES + 20 * SCREEN_COLUMNS + 10
	call os7_set_write_de
	ld a, BOOT_FONT_FIRST           ; (c)
	out (PORT_VDP_DATA), a
	ld b, 4
boot_title_year:
	ld a, (hl)
	inc hl
	call boot_title_char
	djnz boot_title_year
	ld hl, boot_copyright_text
boot_title_copyright_next:
	ld a, (hl)
	inc hl
	or a
	ret z
	out (PORT_VDP_DATA), a
	jr boot_title_copyright_next

boot_copyright_text:
	db " COLECO", 0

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

	include "boot/os7_vdp.inc"
	include "boot/os7_controllers.inc"
	include "boot/os7_timers.inc"
	include "boot/os7_sound.inc"
	include "boot/os7_random.inc"
	include "boot/os7_patterns.inc"
	include "boot/os7_pascal.inc"
	include "vdp.inc"
	include "bigtext.inc"
	include "psg.inc"

; Our font from 0x1D on: (c), the two halves of TM, then font.inc's
; glyphs 0x20-0x7F, which must follow at once.
BOOT_FONT_FIRST:        equ 0x1D
BOOT_FONT_GLYPHS:       equ 0x80 - BOOT_FONT_FIRST
boot_font:
; 0x1D (c)
	db %00111000
	db %01000100
	db %10011010
	db %10100010
	db %10011010
	db %01000100
	db %00111000
	db %00000000
; 0x1E the T of TM
	db %11111000
	db %00100000
	db %00100000
	db %00100000
	db %00000000
	db %00000000
	db %00000000
	db %00000000
; 0x1F the M of TM
	db %10001000
	db %11011000
	db %10101000
	db %10001000
	db %00000000
	db %00000000
	db %00000000
	db %00000000
	include "font.inc"

os7_not_built:
	ret

	include "boot/os7_jump_table.inc"
