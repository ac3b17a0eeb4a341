; ColecoWiz demo cartridge, shipped as "default.rom": what a new user sees
; before choosing a game. Starts at once (header 0x55 0xAA).
;
; What a correct emulator displays (graphics I, black backdrop):
;   rows 4-7: "ColecoWiz" in big letters (24 x 32 pixels each), shaded from
;   light yellow at the top through dark yellow and light red to red;
;   row 2 and row 21: a thin rainbow line across the screen (lines 19-20 and
;   171-172 of the picture), eight colours of 32 pixels each;
;   row 10 "A COLECOVISION EMULATOR", row 12 "FOR THE GP2X WIZ" in white;
;   row 17 "PRESS SELECT FOR THE MENU" in white, shown for 40 frames out of
;   every 64;
;   four balls (16 x 16 sprites: light red, light green, cyan, magenta)
;   bouncing on the lower rainbow line and off the screen's sides.
; And plays, looping every 768 frames (8 bars), a tune in C major: melody on
; tone channel 0, bass on tone channel 1, a soft noise tick on every beat.

	include "coleco.inc"

DEMO_LOGO_TILES:        equ 0x80        ; four sets of 16 quadrant tiles, groups 16-23
DEMO_STRIPE_TILES:      equ 0xC0        ; one line tile per colour group 24-31
DEMO_LOGO_AT:           equ GFX1_NAMES + 4 * SCREEN_COLUMNS + 2
DEMO_HINT_AT:           equ GFX1_NAMES + 17 * SCREEN_COLUMNS + 3
DEMO_HINT_SHOWN:        equ 40          ; frames of every 64 with the hint on screen

DEMO_BALLS:             equ 4
DEMO_FLOOR:             equ 154         ; ball Y resting on the lower rainbow line
DEMO_RIGHT_EDGE:        equ 240         ; largest ball X (16 pixels wide)
DEMO_GRAVITY:           equ 0x0020      ; 8.8 fixed point, pixels per frame per frame

; A ball in RAM: position and speed in 8.8 fixed point vertically.
BALL_X:                 equ 0
BALL_DX:                equ 1           ; -2..2 pixels per frame
BALL_Y:                 equ 2           ; 2 bytes, 8.8, high byte is the sprite Y
BALL_VY:                equ 4           ; 2 bytes, 8.8, negative is upward
BALL_BOUNCE:            equ 6           ; 2 bytes: VY given at every floor hit
BALL_COLOUR:            equ 8
BALL_SIZE:              equ 9

; A music voice in RAM: its channel, its tune and its volume envelope.
VOICE_LATCH:            equ 0           ; tone latch byte, 0 for the noise channel
VOICE_VOLUME:           equ 1           ; attenuation byte of its channel
VOICE_LOOP:             equ 2           ; 2 bytes: start of its tune
VOICE_NEXT:             equ 4           ; 2 bytes: next note of its tune
VOICE_TIMER:            equ 6           ; frames left of the current note
VOICE_ATTENUATION:      equ 7           ; now (0 loudest, 15 off)
VOICE_ATTACK:           equ 8           ; attenuation at the start of a note
VOICE_SUSTAIN:          equ 9           ; attenuation the note fades to
VOICE_DECAY:            equ 10          ; frames per attenuation step
VOICE_DECAY_COUNT:      equ 11
VOICE_SIZE:             equ 12
DEMO_VOICES:            equ 3

TUNE_REST:              equ 0
TUNE_END:               equ 0xFF
EIGHTH:                 equ 12          ; frames (150 beats a minute)
QUARTER:                equ 24

frame_count:            equ RAM_MIRROR          ; 2 bytes
balls:                  equ RAM_MIRROR + 0x10   ; DEMO_BALLS x BALL_SIZE
voices:                 equ RAM_MIRROR + 0x40   ; DEMO_VOICES x VOICE_SIZE

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	call psg_silence
	ld de, (COLOUR_WHITE << 4 | COLOUR_TRANSPARENT) << 8 | COLOUR_BLACK
	call gfx1_setup
	call demo_draw_screen
	ld hl, demo_ball_start
	ld de, balls
	ld bc, DEMO_BALLS * BALL_SIZE
	ldir
	ld hl, demo_voice_start
	ld de, voices
	ld bc, DEMO_VOICES * VOICE_SIZE
	ldir
	ld a, PSG_NOISE | 0x05          ; white noise, the middle rate
	out (PORT_PSG), a
	ld hl, 0
	ld (frame_count), hl
	call demo_draw_balls
	in a, (PORT_VDP_CONTROL)
	ld a, VDP_R1_NMI | VDP_R1_SPRITES_16
	call vdp_display_on
demo_idle:                              ; everything else happens once a frame
	jr demo_idle

; Frame interrupt: the only place that talks to the chips after start-up.
cart_nmi:
	push af
	push bc
	push de
	push hl
	push ix
	in a, (PORT_VDP_CONTROL)
	call demo_draw_balls
	call demo_blink_hint
	call demo_move_balls
	call demo_music_tick
	ld hl, (frame_count)
	inc hl
	ld (frame_count), hl
	pop ix
	pop hl
	pop de
	pop bc
	pop af
	retn

; The still parts of the screen: logo, rainbow lines, texts, the ball.
demo_draw_screen:
	ld hl, GFX1_PATTERNS + DEMO_LOGO_TILES * 8
	call big_load_tiles
	ld hl, GFX1_PATTERNS + (DEMO_LOGO_TILES + 16) * 8
	call big_load_tiles
	ld hl, GFX1_PATTERNS + (DEMO_LOGO_TILES + 32) * 8
	call big_load_tiles
	ld hl, GFX1_PATTERNS + (DEMO_LOGO_TILES + 48) * 8
	call big_load_tiles
	ld hl, demo_colours
	ld de, GFX1_COLOURS + DEMO_LOGO_TILES / 8
	ld bc, 16
	call vdp_copy
	ld de, GFX1_PATTERNS + DEMO_STRIPE_TILES * 8
	ld b, 8                         ; the eight line tiles
demo_stripe_tile:
	push bc
	push de
	ld hl, demo_stripe_pattern
	ld bc, 8
	call vdp_copy
	pop hl
	ld de, 8 * 8                    ; the next colour group is 8 names on
	add hl, de
	ex de, hl
	pop bc
	djnz demo_stripe_tile
	ld hl, GFX1_NAMES + 2 * SCREEN_COLUMNS
	call demo_draw_stripe
	ld hl, GFX1_NAMES + 21 * SCREEN_COLUMNS
	call demo_draw_stripe
	ld hl, demo_logo_text
	ld de, DEMO_LOGO_AT
	ld bc, DEMO_LOGO_TILES << 8 | 16
	call big_print
	ld hl, demo_texts
	call vdp_print_list
	ld hl, demo_ball_pattern
	ld de, GFX1_SPRITE_PATTERNS
	ld bc, 32
	jp vdp_copy

; demo_draw_stripe: HL = name-table address of the row; four names per colour.
demo_draw_stripe:
	call vdp_set_write_address
	ld c, DEMO_STRIPE_TILES
demo_draw_stripe_colour:
	ld b, 4
	ld a, c
	call big_out_repeat
	ld a, c
	add a, 8
	ld c, a
	jr nz, demo_draw_stripe_colour
	ret

; The hint is on for the first DEMO_HINT_SHOWN frames of every 64.
demo_blink_hint:
	ld a, (frame_count)
	and 63
	ld hl, demo_hint_text
	jr z, demo_blink_hint_print
	cp DEMO_HINT_SHOWN
	ret nz
	ld hl, demo_hint_blank
demo_blink_hint_print:
	ld de, DEMO_HINT_AT
	call vdp_print
	ret

demo_draw_balls:
	ld hl, GFX1_SPRITES
	call vdp_set_write_address
	ld ix, balls
	ld b, DEMO_BALLS
	ld de, BALL_SIZE
demo_draw_ball:
	ld a, (ix + BALL_Y + 1)
	out (PORT_VDP_DATA), a
	ld a, (ix + BALL_X)
	out (PORT_VDP_DATA), a
	xor a                           ; every ball uses sprite pattern 0
	out (PORT_VDP_DATA), a
	ld a, (ix + BALL_COLOUR)
	out (PORT_VDP_DATA), a
	add ix, de
	djnz demo_draw_ball
	ld a, VDP_SPRITE_END
	out (PORT_VDP_DATA), a
	ret

demo_move_balls:
	ld ix, balls
	ld b, DEMO_BALLS
demo_move_ball:
	ld a, (ix + BALL_X)             ; sideways, turning at the edges
	add a, (ix + BALL_DX)
	cp DEMO_RIGHT_EDGE + 1          ; also catches a step below 0
	jr c, demo_move_ball_x
	ld a, (ix + BALL_DX)
	neg
	ld (ix + BALL_DX), a
	add a, (ix + BALL_X)
demo_move_ball_x:
	ld (ix + BALL_X), a
	ld l, (ix + BALL_VY)            ; falling, bouncing off the floor
	ld h, (ix + BALL_VY + 1)
	ld de, DEMO_GRAVITY
	add hl, de
	ld (ix + BALL_VY), l
	ld (ix + BALL_VY + 1), h
	ld e, (ix + BALL_Y)
	ld d, (ix + BALL_Y + 1)
	add hl, de
	ld a, h
	cp DEMO_FLOOR
	jr c, demo_move_ball_y
	ld a, (ix + BALL_BOUNCE)
	ld (ix + BALL_VY), a
	ld a, (ix + BALL_BOUNCE + 1)
	ld (ix + BALL_VY + 1), a
	ld hl, DEMO_FLOOR << 8
demo_move_ball_y:
	ld (ix + BALL_Y), l
	ld (ix + BALL_Y + 1), h
	ld de, BALL_SIZE
	add ix, de
	djnz demo_move_ball
	ret

demo_music_tick:
	ld ix, voices
	ld b, DEMO_VOICES
demo_music_voice:
	push bc
	call demo_voice_tick
	pop bc
	ld de, VOICE_SIZE
	add ix, de
	djnz demo_music_voice
	ret

; One frame of voice IX: the next note when the current one is over,
; otherwise one step of the fade.
demo_voice_tick:
	dec (ix + VOICE_TIMER)
	jr z, demo_voice_next_note
	dec (ix + VOICE_DECAY_COUNT)
	ret nz
	ld a, (ix + VOICE_DECAY)
	ld (ix + VOICE_DECAY_COUNT), a
	ld a, (ix + VOICE_ATTENUATION)
	cp (ix + VOICE_SUSTAIN)
	ret nc
	inc a
	jr demo_voice_volume
demo_voice_next_note:
	ld l, (ix + VOICE_NEXT)
	ld h, (ix + VOICE_NEXT + 1)
	ld a, (hl)
	cp TUNE_END
	jr nz, demo_voice_note
	ld l, (ix + VOICE_LOOP)
	ld h, (ix + VOICE_LOOP + 1)
	ld a, (hl)
demo_voice_note:
	inc hl
	ld c, (hl)
	inc hl
	ld (ix + VOICE_NEXT), l
	ld (ix + VOICE_NEXT + 1), h
	ld (ix + VOICE_TIMER), c
	ld c, a
	ld a, (ix + VOICE_DECAY)
	ld (ix + VOICE_DECAY_COUNT), a
	ld a, c
	cp TUNE_REST
	ld a, PSG_OFF
	jr z, demo_voice_volume
	ld a, (ix + VOICE_LATCH)
	or a
	call nz, demo_voice_pitch
	ld a, (ix + VOICE_ATTACK)
demo_voice_volume:
	ld (ix + VOICE_ATTENUATION), a
	or (ix + VOICE_VOLUME)
	out (PORT_PSG), a
	ret

; demo_voice_pitch: C = note (index into note_periods, from 1).
demo_voice_pitch:
	ld l, c
	ld h, 0
	add hl, hl
	ld de, note_periods - 2
	add hl, de
	ld e, (hl)
	inc hl
	ld d, (hl)
	ld a, e                         ; latch byte: the period's low four bits
	and 0x0F
	or (ix + VOICE_LATCH)
	out (PORT_PSG), a
	ld b, 4                         ; data byte: the period's upper six bits
demo_voice_pitch_shift:
	srl d
	rr e
	djnz demo_voice_pitch_shift
	ld a, e
	and 0x3F
	out (PORT_PSG), a
	ret

demo_logo_text:
	db "ColecoWiz", 0

demo_texts:
	dw GFX1_NAMES + 10 * SCREEN_COLUMNS + 4
	db "A COLECOVISION EMULATOR", 0
	dw GFX1_NAMES + 12 * SCREEN_COLUMNS + 8
	db "FOR THE GP2X WIZ", 0
	dw 0xFFFF

demo_hint_text:
	db "PRESS SELECT FOR THE MENU", 0
demo_hint_blank:
	db "                         ", 0

; Colour groups 16-31: the logo's four tile sets (two groups each, top row
; to bottom row), then the eight rainbow line tiles.
demo_colours:
	db COLOUR_LIGHT_YELLOW << 4, COLOUR_LIGHT_YELLOW << 4
	db COLOUR_DARK_YELLOW << 4, COLOUR_DARK_YELLOW << 4
	db COLOUR_LIGHT_RED << 4, COLOUR_LIGHT_RED << 4
	db COLOUR_MEDIUM_RED << 4, COLOUR_MEDIUM_RED << 4
	db COLOUR_MEDIUM_RED << 4
	db COLOUR_LIGHT_RED << 4
	db COLOUR_DARK_YELLOW << 4
	db COLOUR_LIGHT_YELLOW << 4
	db COLOUR_LIGHT_GREEN << 4
	db COLOUR_CYAN << 4
	db COLOUR_LIGHT_BLUE << 4
	db COLOUR_MAGENTA << 4

demo_stripe_pattern:
	db 0, 0, 0, 0xFF, 0xFF, 0, 0, 0

; 16 x 16 ball: left half (top, bottom quarter) then right half.
demo_ball_pattern:
	db %00000011, %00001111, %00011111, %00111111
	db %01111111, %01111111, %11111111, %11111111
	db %11111111, %11111111, %01111111, %01111111
	db %00111111, %00011111, %00001111, %00000011
	db %11000000, %11110000, %11111000, %11111100
	db %11111110, %11111110, %11111111, %11111111
	db %11111111, %11111111, %11111110, %11111110
	db %11111100, %11111000, %11110000, %11000000

; Starting balls: X, DX, Y (8.8), VY (8.8), bounce VY (8.8), colour.
demo_ball_start:
	db 24, 1
	dw DEMO_FLOOR << 8, 0, -0x0500
	db COLOUR_LIGHT_RED
	db 80, -2
	dw 100 << 8, 0, -0x0480
	db COLOUR_LIGHT_GREEN
	db 150, 2
	dw 60 << 8, 0, -0x0540
	db COLOUR_CYAN
	db 210, -1
	dw 130 << 8, 0, -0x04C0
	db COLOUR_MAGENTA

; Starting voices: latch, volume byte, tune (twice: loop and next), timer 1
; so the first frame starts the first note, attenuation, attack, sustain,
; decay frames, decay count.
demo_voice_start:
	db PSG_TONE_0, PSG_VOLUME_0
	dw tune_melody, tune_melody
	db 1, PSG_OFF, 2, 9, 4, 1
	db PSG_TONE_1, PSG_VOLUME_1
	dw tune_bass, tune_bass
	db 1, PSG_OFF, 4, 10, 6, 1
	db 0, PSG_VOLUME_NOISE
	dw tune_tick, tune_tick
	db 1, PSG_OFF, 10, 15, 1, 1

; Tone periods of the notes used: N = 3579545 / (32 x frequency), equal
; temperament with A4 = 440 Hz. The tunes name them by index from 1.
note_periods:
	dw 1017         ; 1  A2
	dw 906          ; 2  B2
	dw 855          ; 3  C3
	dw 762          ; 4  D3
	dw 679          ; 5  E3
	dw 641          ; 6  F3
	dw 571          ; 7  G3
	dw 508          ; 8  A3
	dw 453          ; 9  B3
	dw 428          ; 10 C4
	dw 381          ; 11 D4
	dw 339          ; 12 E4
	dw 320          ; 13 F4
	dw 285          ; 14 G4
	dw 254          ; 15 A4
	dw 226          ; 16 B4
	dw 214          ; 17 C5
	dw 190          ; 18 D5
	dw 170          ; 19 E5
	dw 160          ; 20 F5
	dw 143          ; 21 G5
	dw 127          ; 22 A5
	dw 113          ; 23 B5
	dw 107          ; 24 C6

A2: equ 1
C3: equ 3
D3: equ 4
E3: equ 5
F3: equ 6
G3: equ 7
A4: equ 15
B4: equ 16
C5: equ 17
D5: equ 18
E5: equ 19
F5: equ 20
G5: equ 21
A5: equ 22
B5: equ 23
C6: equ 24

; Tunes: note, frames; 96 frames a bar, eight bars, chords C Am F G twice.
tune_melody:
	db C5, EIGHTH, E5, EIGHTH, G5, EIGHTH, C6, EIGHTH
	db B5, EIGHTH, G5, EIGHTH, E5, EIGHTH, G5, EIGHTH
	db A4, EIGHTH, C5, EIGHTH, E5, EIGHTH, A5, EIGHTH
	db G5, EIGHTH, E5, EIGHTH, C5, EIGHTH, E5, EIGHTH
	db F5, EIGHTH, A5, EIGHTH, C6, EIGHTH, A5, EIGHTH
	db G5, EIGHTH, F5, EIGHTH, C5, EIGHTH, A4, EIGHTH
	db B4, EIGHTH, D5, EIGHTH, G5, EIGHTH, B5, EIGHTH
	db A5, EIGHTH, G5, EIGHTH, F5, EIGHTH, D5, EIGHTH
	db E5, QUARTER, G5, EIGHTH, E5, EIGHTH, C6, QUARTER, G5, QUARTER
	db A5, QUARTER, E5, EIGHTH, C5, EIGHTH, E5, QUARTER + EIGHTH, TUNE_REST, EIGHTH
	db F5, EIGHTH, E5, EIGHTH, D5, EIGHTH, C5, EIGHTH, A4, QUARTER, C5, QUARTER
	db B4, EIGHTH, C5, EIGHTH, D5, EIGHTH, G5, EIGHTH, F5, EIGHTH, D5, EIGHTH, B4, QUARTER
	db TUNE_END

tune_bass:
	db C3, QUARTER, G3, QUARTER, C3, QUARTER, G3, QUARTER
	db A2, QUARTER, E3, QUARTER, A2, QUARTER, E3, QUARTER
	db F3, QUARTER, C3, QUARTER, F3, QUARTER, C3, QUARTER
	db G3, QUARTER, D3, QUARTER, G3, QUARTER, D3, QUARTER
	db C3, QUARTER, G3, QUARTER, C3, QUARTER, G3, QUARTER
	db A2, QUARTER, E3, QUARTER, A2, QUARTER, E3, QUARTER
	db F3, QUARTER, C3, QUARTER, F3, QUARTER, C3, QUARTER
	db G3, QUARTER, D3, QUARTER, G3, QUARTER, D3, QUARTER
	db TUNE_END

tune_tick:
	db 1, QUARTER
	db TUNE_END

	include "vdp.inc"
	include "bigtext.inc"
	include "psg.inc"
	include "font.inc"
	include "cart_end.inc"
