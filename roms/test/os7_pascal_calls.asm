; The boot ROM's entries for Pascal programs: each called with its
; parameters pushed, one word each in the order of the register entry's
; inputs; the entry takes them off the stack.
;
; RAM results (0x7000 on):
;   0x7000  0xD5 once every call has returned
;   0x7010  4 bytes READ_VRAMP read from 0x1800 ("TEXT", which WRITE_VRAMP
;           wrote)
;   0x7018  3 bytes GET_VRAMP read from name 5 of the name table that
;           INIT_TABLEP moved to 0x1C00 ("ABC", which PUT_VRAMP wrote)
;   0x7030  REQUEST_SIGNALP's signal number (0), 0x7031 TEST_SIGNALP's
;           result at once (0: not run out)
;   0x7032  SP after all the calls (0x73B9: every parameter taken off)
;   0x7034  IX, 0x7036 IY after them (0x1234, 0x5678 as set before)
;   0x7050  the song data area PLAY_ITP started (0x41: tone 1, song 1),
;           0x705A its end mark
;   0x7060  writer queue of INIT_WRITERP (3 entries)
;   0x7070  local sprites (2), 0x7078 their order (INIT_SPR_ORDERP), in
;           VRAM at 0x1B00 by WR_SPR_NM_TBLP
;   0x7080  timer table (INIT_TIMERP; its entry freed by FREE_SIGNALP),
;           0x70A0 timer data
; Register 7 is 0xF5 (WRITE_REGISTERP).
;
; What a correct emulator displays: nothing (display off).

	include "coleco.inc"
	include "os7.inc"

PASCAL_DONE:            equ RAM_MIRROR
PASCAL_READ:            equ RAM_MIRROR + 0x10
PASCAL_GOT:             equ RAM_MIRROR + 0x18
PASCAL_SIGNAL:          equ RAM_MIRROR + 0x30
PASCAL_TESTED:          equ RAM_MIRROR + 0x31
PASCAL_SP:              equ RAM_MIRROR + 0x32
PASCAL_IX:              equ RAM_MIRROR + 0x34
PASCAL_IY:              equ RAM_MIRROR + 0x36
PASCAL_SONG_AREA:       equ RAM_MIRROR + 0x50
PASCAL_QUEUE:           equ RAM_MIRROR + 0x60
PASCAL_SPRITES:         equ RAM_MIRROR + 0x70
PASCAL_ORDER:           equ RAM_MIRROR + 0x78
PASCAL_TIMERS:          equ RAM_MIRROR + 0x80
PASCAL_TIMER_DATA:      equ RAM_MIRROR + 0xA0

CART_SPRITES_AT:        equ PASCAL_SPRITES
CART_ORDER_AT:          equ PASCAL_ORDER
CART_BUFFER_AT:         equ 0
CART_MAP_AT:            equ 0

	include "os7_cart.inc"

cart_start:
	ld sp, OS7_STACK
	ld ix, 0x1234
	ld iy, 0x5678
	call MODE_1
	ld hl, 7                        ; register
	push hl
	ld hl, 0xF5                     ; value
	push hl
	call WRITE_REGISTERP
	ld hl, pascal_text              ; source
	push hl
	ld hl, GFX1_NAMES               ; VRAM
	push hl
	ld hl, 4                        ; count
	push hl
	call WRITE_VRAMP
	ld hl, PASCAL_READ
	push hl
	ld hl, GFX1_NAMES
	push hl
	ld hl, 4
	push hl
	call READ_VRAMP
	ld hl, OS7_NAMES                ; table code
	push hl
	ld hl, 0x1C00                   ; its new address
	push hl
	call INIT_TABLEP
	ld hl, OS7_NAMES                ; PUT_VRAMP: code, first item, buffer, items
	push hl
	ld hl, 5
	push hl
	ld hl, pascal_abc
	push hl
	ld hl, 3
	push hl
	call PUT_VRAMP
	ld hl, OS7_NAMES
	push hl
	ld hl, 5
	push hl
	ld hl, PASCAL_GOT
	push hl
	ld hl, 3
	push hl
	call GET_VRAMP
	ld hl, PASCAL_TIMERS
	push hl
	ld hl, PASCAL_TIMER_DATA
	push hl
	call INIT_TIMERP
	ld hl, 3                        ; frames
	push hl
	ld hl, 0                        ; one-shot
	push hl
	call REQUEST_SIGNALP
	ld (PASCAL_SIGNAL), a
	ld l, a
	ld h, 0
	push hl
	call TEST_SIGNALP
	ld (PASCAL_TESTED), a
	ld hl, 0
	push hl
	call FREE_SIGNALP
	ld hl, 3                        ; queue entries
	push hl
	ld hl, PASCAL_QUEUE
	push hl
	call INIT_WRITERP
	ld hl, 1                        ; data areas
	push hl
	ld hl, pascal_songs
	push hl
	call SOUND_INITP
	ld hl, 1                        ; song
	push hl
	call PLAY_ITP
	ld hl, pascal_sprites
	ld de, PASCAL_SPRITES
	ld bc, 8
	ldir
	ld hl, 2
	push hl
	call INIT_SPR_ORDERP
	ld hl, 2
	push hl
	call WR_SPR_NM_TBLP
	ld (PASCAL_SP), sp
	ld (PASCAL_IX), ix
	ld (PASCAL_IY), iy
	ld a, 0xD5
	ld (PASCAL_DONE), a
pascal_idle:
	jr pascal_idle

cart_frame:
	ret

pascal_text:
	db "TEXT"
pascal_abc:
	db "ABC"
pascal_songs:
	dw pascal_song, PASCAL_SONG_AREA
pascal_song:
	db 0x40, 0x00, 0x11, 5          ; tone 1: period 0x100, attenuation 1, 5 frames
	db 0x50
pascal_sprites:
	db 16, 32, 1, COLOUR_WHITE
	db 48, 64, 2, COLOUR_CYAN

	include "cart_end.inc"
