; The boot ROM's timers: the handler calls TIME_MGR every frame; the program
; asks for a one-shot timer of 10 frames and a repeating one of 4, tests
; them all the time, and logs the frame each one ran out in.
;
; RAM results (0x7000 on):
;   0x7000  frames handled (a word), 0 when the timers were requested
;   0x7004  the one-shot's signal number, 0x7005 the repeating one's
;   0x7006  the frame the one-shot ran out in (a word)
;   0x7010  the frames the repeating timer ran out in, 4 words
;   0x7018  after that: the signal of a new one-shot timer (the one-shot's
;           entry, free again), 0x7019 that of a new repeating one (the
;           first repeating one's entry, freed by FREE_SIGNAL)
;   0x701A  0xD5 when all this is done
; Timer table at 0x7080, data block at 0x70A0.
;
; What a correct emulator displays: nothing (display off).

	include "coleco.inc"
	include "os7.inc"

TIMER_FRAMES:           equ RAM_MIRROR
TIMER_ONE_SHOT:         equ RAM_MIRROR + 4
TIMER_REPEATING:        equ RAM_MIRROR + 5
TIMER_ONE_SHOT_AT:      equ RAM_MIRROR + 6
TIMER_REPEAT_LOG:       equ RAM_MIRROR + 0x10
TIMER_NEW_ONE_SHOT:     equ RAM_MIRROR + 0x18
TIMER_NEW_REPEATING:    equ RAM_MIRROR + 0x19
TIMER_DONE:             equ RAM_MIRROR + 0x1A
TIMER_LOG_NEXT:         equ RAM_MIRROR + 0x1C   ; word
TIMER_TABLE:            equ RAM_MIRROR + 0x80
TIMER_DATA:             equ RAM_MIRROR + 0xA0
TIMER_DONE_MARK:        equ 0xD5

CART_SPRITES_AT:        equ 0
CART_ORDER_AT:          equ 0
CART_BUFFER_AT:         equ 0
CART_MAP_AT:            equ 0

	include "os7_cart.inc"

cart_start:
	ld sp, OS7_STACK
	ld hl, TIMER_TABLE
	ld de, TIMER_DATA
	call INIT_TIMER
	ld hl, 10
	xor a
	call REQUEST_SIGNAL
	ld (TIMER_ONE_SHOT), a
	ld hl, 4
	ld a, 1
	call REQUEST_SIGNAL
	ld (TIMER_REPEATING), a
	ld hl, 0
	ld (TIMER_FRAMES), hl
	ld (TIMER_ONE_SHOT_AT), hl
	ld hl, TIMER_REPEAT_LOG
	ld (TIMER_LOG_NEXT), hl
	call os7_cart_interrupt_on
timer_loop:
	ld a, (TIMER_ONE_SHOT)
	call TEST_SIGNAL
	jr z, timer_repeating
	ld hl, (TIMER_FRAMES)
	ld (TIMER_ONE_SHOT_AT), hl
timer_repeating:
	ld a, (TIMER_REPEATING)
	call TEST_SIGNAL
	jr z, timer_loop
	ld hl, (TIMER_FRAMES)
	ex de, hl
	ld hl, (TIMER_LOG_NEXT)
	ld (hl), e
	inc hl
	ld (hl), d
	inc hl
	ld (TIMER_LOG_NEXT), hl
	ld de, TIMER_REPEAT_LOG + 8
	or a
	sbc hl, de
	jr nz, timer_loop
	ld a, (TIMER_REPEATING)
	call FREE_SIGNAL
	ld hl, 3
	xor a
	call REQUEST_SIGNAL
	ld (TIMER_NEW_ONE_SHOT), a
	ld hl, 5
	ld a, 1
	call REQUEST_SIGNAL
	ld (TIMER_NEW_REPEATING), a
	ld a, TIMER_DONE_MARK
	ld (TIMER_DONE), a
timer_idle:
	jr timer_idle

cart_frame:
	call TIME_MGR
	ld hl, (TIMER_FRAMES)
	inc hl
	ld (TIMER_FRAMES), hl
	ret

	include "cart_end.inc"
