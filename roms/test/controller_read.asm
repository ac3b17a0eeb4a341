; Controllers: every frame the program reads both controllers in both
; halves (a write to port 0x80 selects the keypad half, a write to 0xC0 the
; joystick half; port 0xFC reads controller 1, 0xFF controller 2), stores
; the four bytes in RAM and shows them as big hex digits.
;
; RAM results (0x7000 on), refreshed once a frame:
;   0x7000  controller 1, keypad half    (idle: 0x7F)
;   0x7001  controller 1, joystick half  (idle: 0x7F)
;   0x7002  controller 2, keypad half
;   0x7003  controller 2, joystick half
; Keypad half: bits 0-3 the key code (15 no key), bit 6 FIRE1 (0 pressed).
; Joystick half: bit 0 up, 1 right, 2 down, 3 left, 6 FIRE2 (0 pressed).
;
; What a correct emulator displays, white on a black backdrop:
;   row 0 "CONTROLLER READS"; row 2 "KEYPAD" at column 8, "JOYSTICK" at 19;
;   rows 4-7: "P1" at column 1, then controller 1's keypad byte in big hex
;   digits (24 x 32 pixels each) at columns 8-13 and its joystick byte at
;   columns 19-24; rows 10-13 the same for "P2";
;   the bit legend: row 16 "KEYPAD: BITS 0-3 KEY, 6 FIRE1", row 18
;   "JOYSTICK: 0 UP 1 RIGHT 2 DOWN", row 19 "3 LEFT 6 FIRE2", row 21
;   "0 = PRESSED"
; With both controllers idle all four bytes read 7F.

	include "coleco.inc"

PAD_VALUES:             equ RAM_MIRROR
PAD_TEXT:               equ RAM_MIRROR + 0x10   ; two hex digits and a 0
PAD_BIG_TILES:          equ 0x80
PAD_P1_AT:              equ GFX1_NAMES + 4 * SCREEN_COLUMNS
PAD_P2_AT:              equ GFX1_NAMES + 10 * SCREEN_COLUMNS
PAD_KEYPAD_COLUMN:      equ 8
PAD_JOYSTICK_COLUMN:    equ 19

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_BLACK
	call gfx1_setup
	ld hl, GFX1_PATTERNS + PAD_BIG_TILES * 8
	call big_load_tiles
	ld hl, GFX1_COLOURS + PAD_BIG_TILES / 8
	call vdp_set_write_address
	ld a, COLOUR_WHITE << 4
	out (PORT_VDP_DATA), a
	out (PORT_VDP_DATA), a
	ld hl, pad_lines
	call vdp_print_list
	xor a
	ld (PAD_TEXT + 2), a
	call vdp_display_on
pad_frame:
	call pad_read
	call pad_show
	call vdp_wait_frame
	jr pad_frame

cart_nmi:
	retn

pad_read:
	out (PORT_KEYPAD_SELECT), a
	in a, (PORT_CONTROLLER_1)
	ld (PAD_VALUES + 0), a
	in a, (PORT_CONTROLLER_2)
	ld (PAD_VALUES + 2), a
	out (PORT_JOYSTICK_SELECT), a
	in a, (PORT_CONTROLLER_1)
	ld (PAD_VALUES + 1), a
	in a, (PORT_CONTROLLER_2)
	ld (PAD_VALUES + 3), a
	ret

pad_show:
	ld a, (PAD_VALUES + 0)
	ld de, PAD_P1_AT + PAD_KEYPAD_COLUMN
	call pad_big_hex
	ld a, (PAD_VALUES + 1)
	ld de, PAD_P1_AT + PAD_JOYSTICK_COLUMN
	call pad_big_hex
	ld a, (PAD_VALUES + 2)
	ld de, PAD_P2_AT + PAD_KEYPAD_COLUMN
	call pad_big_hex
	ld a, (PAD_VALUES + 3)
	ld de, PAD_P2_AT + PAD_JOYSTICK_COLUMN
	jp pad_big_hex

; pad_big_hex: A = byte, DE = name-table address of the first digit.
pad_big_hex:
	ld c, a
	rrca
	rrca
	rrca
	rrca
	call pad_hex_char
	ld (PAD_TEXT), a
	ld a, c
	call pad_hex_char
	ld (PAD_TEXT + 1), a
	ld hl, PAD_TEXT
	ld bc, PAD_BIG_TILES << 8
	jp big_print

; pad_hex_char: A's low nibble as an ASCII hex digit.
pad_hex_char:
	and 0x0F
	add a, '0'
	cp '9' + 1
	ret c
	add a, 'A' - '9' - 1
	ret

pad_lines:
	dw GFX1_NAMES + 8
	db "CONTROLLER READS", 0
	dw GFX1_NAMES + 2 * SCREEN_COLUMNS + PAD_KEYPAD_COLUMN
	db "KEYPAD", 0
	dw GFX1_NAMES + 2 * SCREEN_COLUMNS + PAD_JOYSTICK_COLUMN
	db "JOYSTICK", 0
	dw PAD_P1_AT + SCREEN_COLUMNS + 1
	db "P1", 0
	dw PAD_P2_AT + SCREEN_COLUMNS + 1
	db "P2", 0
	dw GFX1_NAMES + 16 * SCREEN_COLUMNS + 1
	db "KEYPAD: BITS 0-3 KEY, 6 FIRE1", 0
	dw GFX1_NAMES + 18 * SCREEN_COLUMNS + 1
	db "JOYSTICK: 0 UP 1 RIGHT 2 DOWN", 0
	dw GFX1_NAMES + 19 * SCREEN_COLUMNS + 11
	db "3 LEFT 6 FIRE2", 0
	dw GFX1_NAMES + 21 * SCREEN_COLUMNS + 1
	db "0 = PRESSED", 0
	dw 0xFFFF

	include "vdp.inc"
	include "bigtext.inc"
	include "font.inc"
	include "cart_end.inc"
