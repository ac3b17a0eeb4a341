; The boot ROM's video entries called with the inputs their published
; descriptions give: MODE_1, WRITE_REGISTER, READ_REGISTER, FILL_VRAM,
; WRITE_VRAM, READ_VRAM, LOAD_ASCII, INIT_TABLE, PUT_VRAM, GET_VRAM, the
; deferred writes (INIT_WRITER, WRITER), the sprite order (INIT_SPR_ORDER,
; WR_SPR_NM_TBL, MUX_SPRITES) and RAND_GEN.
;
; RAM results (0x7000 on):
;   0x7000  0xD5 once every call has returned
;   0x7010  5 bytes READ_VRAM read back from row 1 ("HELLO")
;   0x7018  8 bytes GET_VRAM read of pattern 0x41 (the font's 'A')
;   0x7020  5 bytes of row 4 read while the "LATER" write waited in the queue
;   0x7030  the status READ_REGISTER returned
;   0x7032, 0x7034  two RAND_GEN results
; VRAM: names '.' everywhere but "HELLO" at row 1 column 0, "PUT" at row 2
; column 3, "LATER" at row 4 column 3; the sprite attribute table holds
; local sprites 2, 1 (as PUT_VRAM changed it), 0, then the 0xD0 end.
; Registers: R6 = 0x06 (sprite patterns moved to 0x3000 by INIT_TABLE),
; R7 = 0xF4, R1 = 0xC0.
;
; What a correct emulator displays: white text on dark blue, dots all over,
; "HELLO" at the top left (row 1), "PUT" and "LATER" below it; three solid
; 8x8 squares, cyan at (41, 32), green at (60, 51) and white at (20, 11):
; pattern 0x41 of the sprite patterns at 0x3000, which hold power-on 0xFF.

	include "coleco.inc"
	include "os7.inc"

VRAM_DONE:              equ RAM_MIRROR
VRAM_READ_BACK:         equ RAM_MIRROR + 0x10
VRAM_GLYPH:             equ RAM_MIRROR + 0x18
VRAM_QUEUED_ROW:        equ RAM_MIRROR + 0x20
VRAM_STATUS:            equ RAM_MIRROR + 0x30
VRAM_RANDOM:            equ RAM_MIRROR + 0x32
VRAM_LOCAL_SPRITES:     equ RAM_MIRROR + 0x40   ; 3 sprites x 4 bytes
VRAM_ORDER:             equ RAM_MIRROR + 0x50
VRAM_QUEUE:             equ RAM_MIRROR + 0x60   ; 2 entries x 7 bytes
VRAM_DONE_MARK:         equ 0xD5

CART_SPRITES_AT:        equ VRAM_LOCAL_SPRITES
CART_ORDER_AT:          equ VRAM_ORDER
CART_BUFFER_AT:         equ 0
CART_MAP_AT:            equ 0

	include "os7_cart.inc"

cart_start:
	ld sp, OS7_STACK
	call MODE_1
	ld bc, 7 << 8 | COLOUR_WHITE << 4 | COLOUR_DARK_BLUE
	call WRITE_REGISTER
	call LOAD_ASCII
	ld hl, GFX1_COLOURS
	ld de, 32
	ld a, COLOUR_WHITE << 4 | COLOUR_TRANSPARENT
	call FILL_VRAM
	ld hl, GFX1_NAMES
	ld de, SCREEN_COLUMNS * SCREEN_ROWS
	ld a, '.'
	call FILL_VRAM
	ld hl, vram_hello
	ld de, GFX1_NAMES + SCREEN_COLUMNS
	ld bc, 5
	call WRITE_VRAM
	ld hl, VRAM_READ_BACK
	ld de, GFX1_NAMES + SCREEN_COLUMNS
	ld bc, 5
	call READ_VRAM
	ld a, OS7_NAMES
	ld de, 2 * SCREEN_COLUMNS + 3
	ld hl, vram_put
	ld iy, 3
	call PUT_VRAM
	ld a, OS7_PATTERNS
	ld de, 'A'
	ld hl, VRAM_GLYPH
	ld iy, 1
	call GET_VRAM
	ld a, OS7_SPRITE_PATTERNS
	ld hl, 0x3000
	call INIT_TABLE
	; deferred: nothing reaches VRAM before WRITER
	ld a, 2
	ld hl, VRAM_QUEUE
	call INIT_WRITER
	ld a, 1
	ld (OS7_DEFER_WRITES), a
	ld a, OS7_NAMES
	ld de, 4 * SCREEN_COLUMNS + 3
	ld hl, vram_later
	ld iy, 5
	call PUT_VRAM
	xor a
	ld (OS7_DEFER_WRITES), a
	ld hl, VRAM_QUEUED_ROW
	ld de, GFX1_NAMES + 4 * SCREEN_COLUMNS + 3
	ld bc, 5
	call READ_VRAM
	call WRITER
	; sprites: the local table, sprite 1 changed through PUT_VRAM, then
	; written in the order 2, 1, 0
	ld hl, vram_sprites
	ld de, VRAM_LOCAL_SPRITES
	ld bc, 12
	ldir
	ld a, 1
	ld (OS7_MUX_SPRITES), a
	ld a, OS7_SPRITE_ATTRIBUTES
	ld de, 1
	ld hl, vram_sprite_1
	ld iy, 1
	call PUT_VRAM
	xor a
	ld (OS7_MUX_SPRITES), a
	ld a, 3
	call INIT_SPR_ORDER
	ld a, (VRAM_ORDER)
	ld b, a
	ld a, (VRAM_ORDER + 2)
	ld (VRAM_ORDER), a
	ld a, b
	ld (VRAM_ORDER + 2), a
	ld a, 3
	call WR_SPR_NM_TBL
	ld a, OS7_SPRITE_ATTRIBUTES
	ld de, 3
	ld hl, vram_sprite_end
	ld iy, 1
	call PUT_VRAM
	call READ_REGISTER
	ld (VRAM_STATUS), a
	call RAND_GEN
	ld (VRAM_RANDOM), hl
	call RAND_GEN
	ld (VRAM_RANDOM + 2), hl
	ld bc, 1 << 8 | VDP_R1_16K | VDP_R1_DISPLAY
	call WRITE_REGISTER
	ld a, VRAM_DONE_MARK
	ld (VRAM_DONE), a
vram_idle:
	jr vram_idle

cart_frame:
	ret

vram_hello:
	db "HELLO"
vram_put:
	db "PUT"
vram_later:
	db "LATER"
vram_sprites:                           ; Y, X, pattern, colour
	db 10, 20, 'A', COLOUR_WHITE
	db 30, 40, 'A', COLOUR_MEDIUM_RED
	db 50, 60, 'A', COLOUR_LIGHT_GREEN
vram_sprite_1:
	db 31, 41, 'B', COLOUR_CYAN
vram_sprite_end:
	db VDP_SPRITE_END, 0, 0, 0

	include "cart_end.inc"
