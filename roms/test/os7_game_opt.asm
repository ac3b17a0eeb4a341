; The boot ROM's options screen: MODE_1, LOAD_ASCII, then GAME_OPT.
;
; RAM results (0x7000 on):
;   0x7000  0xD5 once GAME_OPT has returned
;
; What a correct emulator displays, white on black: "TO SELECT GAME
; OPTION," on row 2 and "PRESS BUTTON ON KEYPAD." on row 3 from column 5,
; then from row 6 every second row "1 = SKILL 1/ONE PLAYER" to "4 = SKILL
; 4/ONE PLAYER" and "5 = SKILL 1/TWO PLAYERS" to "8 = SKILL 4/TWO PLAYERS"
; (row 20).

	include "coleco.inc"
	include "os7.inc"

OPT_DONE:               equ RAM_MIRROR

CART_SPRITES_AT:        equ 0
CART_ORDER_AT:          equ 0
CART_BUFFER_AT:         equ 0
CART_MAP_AT:            equ 0

	include "os7_cart.inc"

cart_start:
	ld sp, OS7_STACK
	call MODE_1
	ld bc, 7 << 8 | COLOUR_WHITE << 4 | COLOUR_BLACK
	call WRITE_REGISTER
	call LOAD_ASCII
	ld hl, GFX1_COLOURS
	ld de, 32
	ld a, COLOUR_WHITE << 4 | COLOUR_TRANSPARENT
	call FILL_VRAM
	ld hl, GFX1_SPRITES
	ld de, 1
	ld a, VDP_SPRITE_END
	call FILL_VRAM
	call GAME_OPT
	ld bc, 1 << 8 | VDP_R1_16K | VDP_R1_DISPLAY
	call WRITE_REGISTER
	ld a, 0xD5
	ld (OPT_DONE), a
opt_idle:
	jr opt_idle

cart_frame:
	ret

	include "cart_end.inc"
