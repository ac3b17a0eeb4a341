; The Super Game Module from a game's side: its RAM paged in and out by
; ports 0x53 and 0x7F, and the registers of its AY-3-8910 read back through
; ports 0x50 (select), 0x51 (write) and 0x52 (read).
;
; Each check prints "P" (passed) or "F" on row 6, left to right:
;   1 0x2000 reads 0xFF before the module's upper RAM is on
;   2-5 with port 0x53 bit 0 set, 0x2000, 0x5FFF, 0x6000 and 0x6400 keep
;       four different bytes (0x6000-0x7FFF is no longer the 1 KB mirrored)
;   6-7 with it clear again, 0x2000 reads 0xFF and 0x6400 shows the console
;       RAM's byte written at 0x6000 before (mirrored)
;   8 set once more, 0x2000 still holds its byte
;   9 with port 0x7F bit 1 clear, 0x0100 keeps a byte (RAM over the BIOS)
;   10 with bit 1 set, 0x0000 reads the boot ROM's first byte (0xF3, di)
;   11-16 AY registers read back: tone A coarse 0xFF as 0x0F, the mixer
;       0xB8 as it is, volume A 0xFF as 0x1F, the shape 0xFE as 0x0E, port A
;       (set to input) as 0xFF, port B (output) 0x34 as it is
; What a correct emulator displays, white on black: row 2 "SUPER GAME
; MODULE", row 4 "RAM AND AY CHECKS", row 6 sixteen "P", row 8 "ALL PASSED".
; RAM 0x7000: 1 when every check passed.

	include "coleco.inc"

SGM_AY_ADDRESS:         equ 0x50
SGM_AY_WRITE:           equ 0x51
SGM_AY_READ:            equ 0x52
SGM_UPPER:              equ 0x53
SGM_LOWER:              equ 0x7F
RESULT:                 equ 0x7000

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_BLACK
	call gfx1_setup
	ld hl, sgm_texts
	call vdp_print_list
	ld hl, GFX1_NAMES + 6 * SCREEN_COLUMNS + 8
	call vdp_set_write_address
	ld e, 0
	xor a
	ld (RESULT), a
	ld a, 0x99
	ld (0x6000), a                  ; the console RAM's byte, mirrored

	; 1
	ld a, 0x55
	ld (0x2000), a
	ld a, (0x2000)
	cp 0xFF
	call sgm_report
	; 2-5
	ld a, 1
	out (SGM_UPPER), a
	ld a, 0x11
	ld (0x2000), a
	ld a, 0x22
	ld (0x5FFF), a
	ld a, 0x33
	ld (0x6000), a
	ld a, 0x44
	ld (0x6400), a
	ld a, (0x2000)
	cp 0x11
	call sgm_report
	ld a, (0x5FFF)
	cp 0x22
	call sgm_report
	ld a, (0x6000)
	cp 0x33
	call sgm_report
	ld a, (0x6400)
	cp 0x44
	call sgm_report
	; 6-7
	xor a
	out (SGM_UPPER), a
	ld a, (0x2000)
	cp 0xFF
	call sgm_report
	ld a, (0x6400)
	cp 0x99
	call sgm_report
	; 8
	ld a, 1
	out (SGM_UPPER), a
	ld a, (0x2000)
	cp 0x11
	call sgm_report
	xor a
	out (SGM_UPPER), a
	; 9-10
	ld a, 0x0D
	out (SGM_LOWER), a
	ld a, 0x66
	ld (0x0100), a
	ld a, (0x0100)
	cp 0x66
	call sgm_report
	ld a, 0x0F
	out (SGM_LOWER), a
	ld a, (0x0000)
	cp 0xF3
	call sgm_report
	; 11-16
	ld hl, sgm_ay_cases
	ld b, 6
sgm_ay_next:
	ld a, (hl)
	out (SGM_AY_ADDRESS), a
	inc hl
	ld a, (hl)
	out (SGM_AY_WRITE), a
	inc hl
	in a, (SGM_AY_READ)
	cp (hl)
	inc hl
	call sgm_report
	djnz sgm_ay_next

	ld a, e
	or a
	jr nz, sgm_done
	inc a
	ld (RESULT), a
	ld hl, sgm_all_passed
	ld de, GFX1_NAMES + 8 * SCREEN_COLUMNS + 11
	call vdp_print
sgm_done:
	xor a
	call vdp_display_on
sgm_idle:
	jr sgm_idle

cart_nmi:
	retn

; sgm_report: Z set = the check passed. Prints P or F, counts failures in
; E (not in RAM: which RAM is there changes as the checks go).
sgm_report:
	ld a, 'P'
	jr z, sgm_report_out
	inc e
	ld a, 'F'
sgm_report_out:
	out (PORT_VDP_DATA), a
	ret

; register, value written, value read back
sgm_ay_cases:
	db 1, 0xFF, 0x0F
	db 7, 0xB8, 0xB8
	db 8, 0xFF, 0x1F
	db 13, 0xFE, 0x0E
	db 14, 0x12, 0xFF
	db 15, 0x34, 0x34

sgm_texts:
	dw GFX1_NAMES + 2 * SCREEN_COLUMNS + 7
	db "SUPER GAME MODULE", 0
	dw GFX1_NAMES + 4 * SCREEN_COLUMNS + 7
	db "RAM AND AY CHECKS", 0
	dw 0xFFFF
sgm_all_passed:
	db "ALL PASSED", 0

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
