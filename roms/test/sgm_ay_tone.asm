; The Super Game Module's AY-3-8910 playing one tone: channel A with tone
; period 254 (3579545 / (32 x 254) = 440.4 Hz) at level 15, channels B and
; C and the noise off. The console's own sound chip stays silent.
; What a correct emulator plays: a steady 440 Hz square wave. The picture
; stays blank (display off).

	include "coleco.inc"

SGM_AY_ADDRESS:         equ 0x50
SGM_AY_WRITE:           equ 0x51
AY_TONE_PERIOD:         equ 254

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld hl, ay_registers
	ld b, ay_registers_end - ay_registers
	ld c, 0
ay_next:
	ld a, c
	out (SGM_AY_ADDRESS), a
	ld a, (hl)
	out (SGM_AY_WRITE), a
	inc hl
	inc c
	djnz ay_next
ay_idle:
	jr ay_idle

cart_nmi:
	retn

; Registers 0 to 10, in order.
ay_registers:
	db AY_TONE_PERIOD & 0xFF, AY_TONE_PERIOD >> 8   ; tone A
	db 0, 0                         ; tone B
	db 0, 0                         ; tone C
	db 0                            ; noise period
	db 0x3E                         ; mixer: tone A only
	db 15, 0, 0                     ; volumes A, B, C
ay_registers_end:

	include "cart_end.inc"
