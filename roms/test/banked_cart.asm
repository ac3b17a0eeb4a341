; A banked cartridge of 64 KB: four banks of 16 KB. The file holds banks 0,
; 1, 2 and 3 in that order; bank 3, the last, is fixed at 0x8000-0xBFFF and
; holds the header and the main program. 0xC000-0xFFFF shows the bank chosen
; by the latest read of 0xFFC0-0xFFFF (bank = address - 0xFFC0 modulo 4).
;
; Banks 0-2 are signed: byte 0xC020 is the bank's digit, 0xC022 its text
; "BANK <digit> SIGNED". Each has the same code at 0xC000 that logs its digit
; and reads 0xFFC0 + its successor's number, and the same switch block at
; 0xC040, so that the code running from bank memory carries on in the new
; bank at the next instruction. The chain 2 -> 0 -> 1 -> 2 ... runs from
; code in every bank for CHAIN_STEPS steps, then returns to the fixed bank.
;
; What a correct emulator displays, white on dark green:
;   row 1   "BANKED CARTRIDGE"
;   row 4   "CHAIN 2012012"
;   rows 6-8  "BANK 0 SIGNED", "BANK 1 SIGNED", "BANK 2 SIGNED": each bank
;           selected from the fixed bank and its text read at 0xC022
;   row 10  "MODULO BANK 1 SIGNED": the read of 0xFFC5 (5 modulo 4 = 1)
;   row 12  "FIXED 8000" "SEEN AT C000": bank 3 selected by 0xFFFF (63
;           modulo 4) shows the fixed bank's header at 0xC000 too
; RAM: 0x7000 the chain's digits ("2012012") and a 0, 0x7010 0x55 when bank 3 showed
; the header at 0xC000.

	include "coleco.inc"

BANK_CODE:              equ 0xC000
BANK_DIGIT:             equ 0xC020
BANK_NEXT:              equ 0xC021
BANK_TEXT:              equ 0xC022
BANK_SWITCH:            equ 0xC040
BANK_SELECT:            equ 0xFFC0
CHAIN_STEPS:            equ 7
CHAIN_LOG:              equ 0x7000      ; the digits, in the order run
FIXED_SEEN:             equ 0x7010
CHAIN_POINTER:          equ 0x7020
CHAIN_COUNT:            equ 0x7022

; bank_code: the same bytes at the start of banks 0-2.
bank_code: macro
	ld hl, (CHAIN_POINTER)
	ld a, (BANK_DIGIT)
	ld (hl), a
	inc hl
	ld (CHAIN_POINTER), hl
	ld a, (BANK_NEXT)
	add a, BANK_SELECT & 0xFF
	ld l, a
	ld h, BANK_SELECT >> 8
	jp BANK_SWITCH
	endm

; bank_switch: the same bytes at BANK_SWITCH in banks 0-2. The read of
; (HL) selects the next bank; the instruction after it already comes from
; that bank.
bank_switch: macro
	ld a, (hl)
	ld hl, CHAIN_COUNT
	dec (hl)
	jp nz, BANK_CODE
	ret
	endm

; Bank 0
	org 0xC000
	bank_code
	ds BANK_DIGIT - $, 0xFF
	db '0', 1
	db "BANK 0 SIGNED", 0
	ds BANK_SWITCH - $, 0xFF
	bank_switch
	ds 0x10000 - $, 0xFF

; Bank 1
	org 0xC000
	bank_code
	ds BANK_DIGIT - $, 0xFF
	db '1', 2
	db "BANK 1 SIGNED", 0
	ds BANK_SWITCH - $, 0xFF
	bank_switch
	ds 0x10000 - $, 0xFF

; Bank 2
	org 0xC000
	bank_code
	ds BANK_DIGIT - $, 0xFF
	db '2', 0
	db "BANK 2 SIGNED", 0
	ds BANK_SWITCH - $, 0xFF
	bank_switch
	ds 0x10000 - $, 0xFF

; Bank 3, fixed at 0x8000
	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_GREEN
	call gfx1_setup
	ld hl, banked_title
	ld de, GFX1_NAMES + 1 * SCREEN_COLUMNS + 8
	call vdp_print
	; The chain, from bank 2.
	ld hl, CHAIN_LOG
	ld (CHAIN_POINTER), hl
	ld a, CHAIN_STEPS
	ld (CHAIN_COUNT), a
	ld a, (BANK_SELECT + 2)
	call BANK_CODE
	ld hl, (CHAIN_POINTER)          ; a 0 after the last digit
	ld (hl), 0
	ld hl, banked_chain
	ld de, GFX1_NAMES + 4 * SCREEN_COLUMNS + 2
	call vdp_print
	ld hl, CHAIN_LOG
	call banked_print_here
	; Each bank's text, selected from here.
	ld a, (BANK_SELECT + 0)
	ld de, GFX1_NAMES + 6 * SCREEN_COLUMNS + 2
	call banked_print_text
	ld a, (BANK_SELECT + 1)
	ld de, GFX1_NAMES + 7 * SCREEN_COLUMNS + 2
	call banked_print_text
	ld a, (BANK_SELECT + 2)
	ld de, GFX1_NAMES + 8 * SCREEN_COLUMNS + 2
	call banked_print_text
	ld a, (BANK_SELECT + 5)
	ld hl, banked_modulo
	ld de, GFX1_NAMES + 10 * SCREEN_COLUMNS + 2
	call vdp_print
	ld hl, BANK_TEXT
	call banked_print_here
	; Bank 3 at 0xC000 is the fixed bank again: its header shows there.
	ld a, (0xFFFF)
	ld a, (BANK_CODE)
	ld (FIXED_SEEN), a
	cp CART_MAGIC_FAST_1
	jr nz, banked_done
	ld hl, banked_fixed
	ld de, GFX1_NAMES + 12 * SCREEN_COLUMNS + 2
	call vdp_print
banked_done:
	ld a, (BANK_SELECT)             ; bank 0 again
	xor a
	call vdp_display_on
banked_idle:
	jr banked_idle

cart_nmi:
	retn

; banked_print_text: DE = VRAM address; prints the shown bank's text.
banked_print_text:
	ld hl, BANK_TEXT
	jp vdp_print

; banked_print_here: HL = text ending in 0, printed where the last print
; ended.
banked_print_here:
	ld a, (hl)
	inc hl
	or a
	ret z
	out (PORT_VDP_DATA), a
	jr banked_print_here

banked_title:
	db "BANKED CARTRIDGE", 0
banked_chain:
	db "CHAIN ", 0
banked_modulo:
	db "MODULO ", 0
banked_fixed:
	db "FIXED 8000 SEEN AT C000", 0

	include "vdp.inc"
	include "font.inc"
	ds 0xC000 - $, 0xFF
