; The Super Game Module's AY-3-8910 playing its envelope alone: channel B
; with tone and noise off holds its level, and that level follows envelope
; shape 14 (up, down, up, ...) with period 100. One step lasts 16 x 100
; clocks of the chip (3200 CPU cycles), a rise and fall 32 steps: the
; sound is a stepped triangle of 3579545 / 102400 = 34.96 Hz. Channels A
; and C and the console's own sound chip stay silent.
; What a correct emulator plays: a low 35 Hz triangle hum. The picture
; stays blank (display off).

	include "coleco.inc"

SGM_AY_ADDRESS:         equ 0x50
SGM_AY_WRITE:           equ 0x51

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld hl, env_registers
	ld b, env_registers_end - env_registers
	ld c, 0
env_next:
	ld a, c
	out (SGM_AY_ADDRESS), a
	ld a, (hl)
	out (SGM_AY_WRITE), a
	inc hl
	inc c
	djnz env_next
env_idle:
	jr env_idle

cart_nmi:
	retn

; Registers 0 to 13, in order; the shape last, as it starts the envelope.
env_registers:
	db 0, 0, 0, 0, 0, 0             ; tones A, B, C
	db 0                            ; noise period
	db 0x3F                         ; mixer: every tone and noise off
	db 0, 0x10, 0                   ; volumes: B follows the envelope
	db 100, 0                       ; envelope period
	db 14                           ; shape: up, down, up, ...
env_registers_end:

	include "cart_end.inc"
