; The video chip's control port takes its bytes in pairs, and a status read
; or any data-port access, read or write, starts a new pair: a game that
; leaves a pair half-written (an interrupt handler that read the status, a
; stray byte) and then uses the data port is back in step.
;
; For each of the three accesses the program writes one lone control byte
; (0x55), makes the access, then sets a write address with a whole pair and
; prints its line there. A chip that kept the lone byte would take it with
; the address's low byte as a pair, and the line would not appear where it
; belongs. The program then reads the first letter of each line back.
;
; RAM results (0x7000 on, also seen at 0x6000 on): 0x7000-0x7002 the first
; letter read back from rows 4, 6 and 8 ('S', 'D', 'D'); 0x7003 0x01 when
; done.
; What a correct emulator displays, white on dark blue: row 2 "HALF A
; CONTROL PAIR, THEN", row 4 "STATUS READ: NEW PAIR", row 6 "DATA READ:
; NEW PAIR", row 8 "DATA WRITE: NEW PAIR", and row 11 "ALL THREE START A
; NEW PAIR" when the three letters read back are right.

	include "coleco.inc"

LATCH_RESULTS:          equ RAM_MIRROR
LATCH_DONE:             equ RAM_MIRROR + 3
LATCH_LONE_BYTE:        equ 0x55
LATCH_ROW_STATUS:       equ GFX1_NAMES + 4 * SCREEN_COLUMNS + 2
LATCH_ROW_READ:         equ GFX1_NAMES + 6 * SCREEN_COLUMNS + 2
LATCH_ROW_WRITE:        equ GFX1_NAMES + 8 * SCREEN_COLUMNS + 2

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	xor a
	ld (LATCH_DONE), a
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, latch_title
	ld de, GFX1_NAMES + 2 * SCREEN_COLUMNS + 2
	call vdp_print

	ld a, LATCH_LONE_BYTE           ; half a pair, then a status read
	out (PORT_VDP_CONTROL), a
	in a, (PORT_VDP_CONTROL)
	ld hl, latch_status
	ld de, LATCH_ROW_STATUS
	call vdp_print

	ld a, LATCH_LONE_BYTE           ; half a pair, then a data read
	out (PORT_VDP_CONTROL), a
	in a, (PORT_VDP_DATA)
	ld hl, latch_read
	ld de, LATCH_ROW_READ
	call vdp_print

	ld hl, GFX1_NAMES + 31          ; half a pair, then a data write, which
	call vdp_set_write_address      ; lands at the write address (a space
	ld a, LATCH_LONE_BYTE           ; at the end of row 0)
	out (PORT_VDP_CONTROL), a
	ld a, ' '
	out (PORT_VDP_DATA), a
	ld hl, latch_write
	ld de, LATCH_ROW_WRITE
	call vdp_print

	ld hl, LATCH_ROW_STATUS
	ld de, LATCH_RESULTS
	call latch_read_back
	ld hl, LATCH_ROW_READ
	call latch_read_back
	ld hl, LATCH_ROW_WRITE
	call latch_read_back
	ld hl, (LATCH_RESULTS)
	ld de, 'D' << 8 | 'S'
	or a
	sbc hl, de
	jr nz, latch_shown
	ld a, (LATCH_RESULTS + 2)
	cp 'D'
	jr nz, latch_shown
	ld hl, latch_right
	ld de, GFX1_NAMES + 11 * SCREEN_COLUMNS + 2
	call vdp_print
latch_shown:
	xor a
	call vdp_display_on
	ld a, 1
	ld (LATCH_DONE), a
latch_idle:
	jr latch_idle

; HL = VRAM address, DE = where to keep the byte there; DE moves on.
; Clobbers A.
latch_read_back:
	call vdp_set_read_address
	in a, (PORT_VDP_DATA)
	ld (de), a
	inc de
	ret

cart_nmi:
	retn

latch_title:
	db "HALF A CONTROL PAIR, THEN", 0
latch_status:
	db "STATUS READ: NEW PAIR", 0
latch_read:
	db "DATA READ: NEW PAIR", 0
latch_write:
	db "DATA WRITE: NEW PAIR", 0
latch_right:
	db "ALL THREE START A NEW PAIR", 0

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
