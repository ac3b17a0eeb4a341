; Multicolour: 64 x 48 blocks of 4 x 4 pixels, each block its own colour.
;
; What a correct emulator displays, on a dark blue backdrop and border:
;   upper half (lines 0-95): 16 vertical bars 16 pixels wide, colours 0 to 15
;     from left to right (bar 0 transparent: the backdrop)
;   lower half (lines 96-191): a checkerboard of 4 x 4 pixel blocks, white
;     and black, the top-left block (x 0, line 96) white
; Names: row r, column c holds (r / 4) x 32 + c, so four tile rows share
; one pattern and each pattern's bytes 2(r mod 4) and 2(r mod 4) + 1 give
; the tile's two block rows. Names 0x1800, patterns 0x0000.

	include "coleco.inc"

MC_NAMES:               equ 0x1800
MC_PATTERNS:            equ 0x0000
MC_SPRITES:             equ 0x1B00

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld hl, mc_registers
	call vdp_write_registers
	ld hl, MC_SPRITES
	call vdp_set_write_address
	ld a, VDP_SPRITE_END
	out (PORT_VDP_DATA), a
	ld hl, MC_NAMES                 ; names
	call vdp_set_write_address
	ld c, 0                         ; tile row
mc_names_row:
	ld a, c
	and 0x1C                        ; (row / 4) x 32 = (row AND ~3) x 8
	rlca
	rlca
	rlca
	ld b, SCREEN_COLUMNS
mc_names_next:
	out (PORT_VDP_DATA), a
	inc a
	djnz mc_names_next
	inc c
	ld a, c
	cp SCREEN_ROWS
	jr nz, mc_names_row
	ld hl, MC_PATTERNS              ; upper half: a byte gives two blocks
	call vdp_set_write_address      ; of the bar colour (column / 2)
	ld c, 0
mc_bars_name:
	ld a, c
	and 0x1F
	srl a
	ld b, a
	rlca
	rlca
	rlca
	rlca
	or b
	ld b, 8
mc_bars_byte:
	out (PORT_VDP_DATA), a
	djnz mc_bars_byte
	inc c
	ld a, c
	cp 3 * SCREEN_COLUMNS
	jr nz, mc_bars_name
	ld b, 3 * SCREEN_COLUMNS        ; lower half: block rows alternate
mc_checks_name:                         ; white-black and black-white
	ld c, 4
mc_checks_pair:
	ld a, COLOUR_WHITE << 4 | COLOUR_BLACK
	out (PORT_VDP_DATA), a
	ld a, COLOUR_BLACK << 4 | COLOUR_WHITE
	out (PORT_VDP_DATA), a
	dec c
	jr nz, mc_checks_pair
	djnz mc_checks_name
	ld a, VDP_R1_MULTICOLOUR
	call vdp_display_on
mc_idle:
	jr mc_idle

cart_nmi:
	retn

mc_registers:
	db 0x00                                 ; R0
	db VDP_R1_16K | VDP_R1_MULTICOLOUR      ; R1: display off while drawing
	db MC_NAMES / 0x400                     ; R2
	db 0x00                                 ; R3: no colour table
	db MC_PATTERNS / 0x800                  ; R4
	db MC_SPRITES / 0x80                    ; R5
	db GFX1_SPRITE_PATTERNS / 0x800         ; R6
	db COLOUR_DARK_BLUE                     ; R7

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
