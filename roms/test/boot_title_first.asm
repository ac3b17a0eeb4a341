; The boot ROM's title screen: a cartridge with header 0xAA 0x55 starts only
; after the boot ROM has shown its title for two seconds (120 frames at
; 60 Hz, 100 at 50 Hz), with the header's title "BY ACME/SPACE GAME/1999".
;
; RAM results (0x7000 on):
;   0x7000  0xA5 once the cartridge has started (the boot ROM writes only
;           its stack and its own RAM from 0x73BA, so before that it keeps
;           its power-on value)
;
; What a correct emulator displays: for the first 120 frames the boot ROM's
; title screen (big "ColecoWiz" on dark blue in four colours, "SPACE GAME"
; centred on row 11, "BY ACME" on row 13, "(c)1999 COLECO" on row 20);
; after that this cartridge's screen: a dark green
; backdrop with "CARTRIDGE STARTED" on row 8 and "AFTER THE TITLE" on row 10,
; in white.

	include "coleco.inc"

TITLE_STARTED:          equ RAM_MIRROR
TITLE_STARTED_MARK:     equ 0xA5

	org CART_START
	db CART_MAGIC_TITLE_1, CART_MAGIC_TITLE_2
	dw 0, 0, 0, 0
	dw title_start
	ds 7 * 3, 0xC9                  ; the restart vectors: unused
	jp title_nmi
	db "BY ACME/SPACE GAME/1999"     ; lower line / upper line / year

title_start:
	di
	ld sp, STACK_TOP
	ld a, TITLE_STARTED_MARK
	ld (TITLE_STARTED), a
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_GREEN
	call gfx1_setup
	ld hl, title_lines
	call vdp_print_list
	xor a
	call vdp_display_on
title_idle:
	jr title_idle

title_nmi:
	retn

title_lines:
	dw GFX1_NAMES + 8 * SCREEN_COLUMNS + 7
	db "CARTRIDGE STARTED", 0
	dw GFX1_NAMES + 10 * SCREEN_COLUMNS + 8
	db "AFTER THE TITLE", 0
	dw 0xFFFF

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
