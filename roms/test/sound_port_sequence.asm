; The sound port: the program writes a fixed sequence of sound-chip bytes
; to port 0xFF in two steps, 30 frames apart, then leaves the chip alone.
;
; Step 1 (at start), RAM 0x7000 = 1 after it:
;   0x85 0x12  tone 0 period 0x125 (293)
;   0x93       tone 0 attenuation 3
;   0xAF 0x3F  tone 1 period 0x3FF (1023, the lowest tone)
;   0xB0       tone 1 attenuation 0 (loudest)
;   0xCE 0x08  tone 2 period 0x08E (142)
;   0xD5       tone 2 attenuation 5
;   0xE5       noise: white, rate 1 (clock / 1024)
;   0xF8       noise attenuation 8
; Step 2 (30 frames later), RAM 0x7000 = 2 after it:
;   0xE7       noise: white, rate taken from tone 2
;   0xC0 0x20  tone 2 period 0x200 (512)
;   0x9F       tone 0 off
; RAM 0x7001 counts the frames since step 1 (up to 30).
;
; What a correct emulator displays, white on a dark blue backdrop:
;   row 2 "SOUND PORT SEQUENCE"; row 5 "STEP 1:" and below it (rows 7-8)
;   "85 12 93 AF 3F B0" and "CE 08 D5 E5 F8"; row 11 "STEP 2:" and
;   "E7 C0 20 9F" on row 13; row 16 "DONE: STEP " and the number of the
;   last step written.

	include "coleco.inc"

SOUND_STEP:             equ RAM_MIRROR
SOUND_FRAMES:           equ RAM_MIRROR + 1
SOUND_STEP_GAP:         equ 30

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	xor a
	ld (SOUND_STEP), a
	ld (SOUND_FRAMES), a
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, sound_lines
	call vdp_print_list
	ld hl, sound_step_1
	call sound_play_step
	xor a
	call vdp_display_on
	in a, (PORT_VDP_CONTROL)
sound_wait:
	call vdp_wait_frame
	ld hl, SOUND_FRAMES
	inc (hl)
	ld a, (hl)
	cp SOUND_STEP_GAP
	jr nz, sound_wait
	ld hl, sound_step_2
	call sound_play_step
sound_idle:
	jr sound_idle

cart_nmi:
	retn

; sound_play_step: HL = the step's bytes; writes them, counts the step and
; shows its number.
sound_play_step:
	call psg_write_bytes
	ld hl, SOUND_STEP
	inc (hl)
	ld hl, GFX1_NAMES + 16 * SCREEN_COLUMNS + 13
	call vdp_set_write_address
	ld a, (SOUND_STEP)
	jp vdp_put_hex_digit

sound_step_1:
	db 11
	db PSG_TONE_0 | 0x05, 0x12
	db PSG_VOLUME_0 | 3
	db PSG_TONE_1 | 0x0F, 0x3F
	db PSG_VOLUME_1 | 0
	db PSG_TONE_2 | 0x0E, 0x08
	db PSG_VOLUME_2 | 5
	db PSG_NOISE | 0x05
	db PSG_VOLUME_NOISE | 8

sound_step_2:
	db 4
	db PSG_NOISE | 0x07
	db PSG_TONE_2 | 0x00, 0x20
	db PSG_VOLUME_0 | PSG_OFF

sound_lines:
	dw GFX1_NAMES + 2 * SCREEN_COLUMNS + 6
	db "SOUND PORT SEQUENCE", 0
	dw GFX1_NAMES + 5 * SCREEN_COLUMNS + 2
	db "STEP 1:", 0
	dw GFX1_NAMES + 7 * SCREEN_COLUMNS + 4
	db "85 12 93 AF 3F B0", 0
	dw GFX1_NAMES + 8 * SCREEN_COLUMNS + 4
	db "CE 08 D5 E5 F8", 0
	dw GFX1_NAMES + 11 * SCREEN_COLUMNS + 2
	db "STEP 2:", 0
	dw GFX1_NAMES + 13 * SCREEN_COLUMNS + 4
	db "E7 C0 20 9F", 0
	dw GFX1_NAMES + 16 * SCREEN_COLUMNS + 2
	db "DONE: STEP", 0
	dw 0xFFFF

	include "vdp.inc"
	include "psg.inc"
	include "font.inc"
	include "cart_end.inc"
