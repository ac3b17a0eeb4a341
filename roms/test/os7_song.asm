; The boot ROM's sound system: SOUND_INIT with four data areas, PLAY_IT of
; song 1 (tone 1: a plain note, one swept in attenuation, one swept in
; frequency, a rest, the end), song 2 (noise: one note, the end), song 3
; (tone 2: two notes, then again from the start) and song 4 (tone 2 as
; well, in a later area: never heard while song 3 plays); the frame
; handler calls PLAY_SONGS, then SOUND_MAN, then counts the frame.
; The suite reads the sound chip after each frame; the notes (period /
; attenuation on tone channel 0, the chip's first):
;   frames 1-3 0x1AC / 2; 4 0x100 / 0; 5-6 0x100 / 2; 7-9 0x100 / 4;
;   10-11 0x080 / 3; 12 0x090 / 3; 13 0x0A0 / 3; 14-15 rest (15); then 15.
;   Noise: frames 1-2 attenuation 5, white noise at rate 1; then 15.
;   Tone channel 1: 0x050 for two frames, 0x060 for one, over and over, at
;   attenuation 1.
;
; RAM results (0x7000 on):
;   0x7000  frames handled since PLAY_IT
;   0x7030, 0x703A, 0x7044, 0x704E  the four song data areas; 0x7058 the
;           end mark (clear of 0x7020-0x702A, the sound routines' own RAM)
;
; What a correct emulator displays: nothing (display off).

	include "coleco.inc"
	include "os7.inc"

SONG_FRAMES:            equ RAM_MIRROR
SONG_AREAS:             equ RAM_MIRROR + 0x30

CART_SPRITES_AT:        equ 0
CART_ORDER_AT:          equ 0
CART_BUFFER_AT:         equ 0
CART_MAP_AT:            equ 0

	include "os7_cart.inc"

cart_start:
	ld sp, OS7_STACK
	call TURN_OFF_SOUND
	ld b, 4
	ld hl, song_table
	call SOUND_INIT
	ld b, 1
	call PLAY_IT
	ld b, 2
	call PLAY_IT
	ld b, 4
	call PLAY_IT
	ld b, 3
	call PLAY_IT
	xor a
	ld (SONG_FRAMES), a
	ld bc, 1 << 8 | VDP_R1_16K | VDP_R1_NMI
	call WRITE_REGISTER
song_idle:
	jr song_idle

cart_frame:
	call PLAY_SONGS
	call SOUND_MAN
	ld hl, SONG_FRAMES
	inc (hl)
	ret

song_table:
	dw song_melody, SONG_AREAS
	dw song_noise, SONG_AREAS + OS7_SONG_AREA_SIZE
	dw song_loop, SONG_AREAS + 2 * OS7_SONG_AREA_SIZE
	dw song_hidden, SONG_AREAS + 3 * OS7_SONG_AREA_SIZE

song_melody:
	db 0x40, 0xAC, 0x21, 3          ; period 0x1AC, attenuation 2, 3 frames
	db 0x42, 0x00, 0x01, 6, 0x22, 0x21  ; 0x100 from 0, +2 twice: first step 1, then 2 frames
	db 0x41, 0x80, 0x30, 3, 0x12, 0x10  ; 0x080 at 3, 3 steps of +0x10: first 2, then 1 frame
	db 0x62                         ; rest 2 frames
	db 0x50                         ; end
song_noise:
	db 0x00, 0x55, 2                ; attenuation 5, white noise rate 1, 2 frames
	db 0x10                         ; end
song_loop:
	db 0x80, 0x50, 0x10, 2          ; tone 2: period 0x050, attenuation 1, 2 frames
	db 0x80, 0x60, 0x10, 1          ; 0x060, 1 frame
	db 0x98                         ; again from the start
song_hidden:
	db 0x80, 0x22, 0x72, 60         ; tone 2: period 0x222, attenuation 7, 60 frames
	db 0x90                         ; end

	include "cart_end.inc"
