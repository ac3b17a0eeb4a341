; Spinners: the maskable interrupt in mode 1 counts the steps of each
; port's spinner by direction; once a frame the frame interrupt reads both
; controllers in both halves and shows everything.
;
; The program stays in the joystick half (port 0xC0 written) except inside
; the frame interrupt's keypad reads, which the maskable interrupt cannot
; break into (the frame interrupt holds it off until RETN). A joystick-half
; read with bit 4 at 0 is a step: bit 5 set counts it as "+", clear as "-".
; Both handlers count through the same routine, so a step the frame
; interrupt's read takes is counted too.
;
; RAM results (0x7000 on), 8-bit counters from 0:
;   0x7000  port 1 "+" steps          0x7001  port 1 "-" steps
;   0x7002  port 2 "+" steps          0x7003  port 2 "-" steps
;   0x7004  maskable interrupts taken
;   0x7005  frames (frame interrupts taken)
;   0x7008  controller 1, keypad half   0x7009  controller 1, joystick half
;   0x700A  controller 2, keypad half   0x700B  controller 2, joystick half
;   (the bytes of the latest frame interrupt; the joystick bytes with bits
;   4 and 5 as read, so 1 unless a step was latched)
;
; What a correct emulator displays, white on dark blue, the values of the
; previous frame in hex:
;   row 1 "SPINNER STEPS"; row 4 "P1 +" at column 2 and its count at 7,
;   "-" at 11 and its count at 13; row 6 the same for "P2";
;   row 9 "INTERRUPTS" and the count at column 13; row 11 "FRAMES" and its
;   count at 13; row 14 "KEYPAD" and "JOYSTICK" headings at columns 6 and
;   14, row 16 "P1" and the two bytes, row 18 "P2" and its bytes.
; With nothing turned every count but the frames reads 00 and all four
; bytes 7F.

	include "coleco.inc"

SPIN_COUNTS:            equ RAM_MIRROR          ; four step counters
SPIN_INTERRUPTS:        equ RAM_MIRROR + 4
SPIN_FRAMES:            equ RAM_MIRROR + 5
SPIN_PADS:              equ RAM_MIRROR + 8      ; four controller bytes
SPIN_STEP:              equ 0x10                ; bit 4: 0 while a step is latched
SPIN_DIRECTION:         equ 5                   ; bit 5: 1 "+", 0 "-"

	include "cart_header_int.inc"

cart_start:
	di
	ld sp, STACK_TOP
	im 1
	ld hl, RAM_MIRROR
	ld de, RAM_MIRROR + 1
	ld bc, 15
	ld (hl), 0
	ldir
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, spin_lines
	call vdp_print_list
	out (PORT_JOYSTICK_SELECT), a
	in a, (PORT_VDP_CONTROL)
	ld a, VDP_R1_NMI
	call vdp_display_on
	ei
spin_idle:
	jr spin_idle

; The maskable interrupt: both ports read in the joystick half.
cart_int:
	push af
	push hl
	ld hl, SPIN_INTERRUPTS
	inc (hl)
	in a, (PORT_CONTROLLER_1)
	ld hl, SPIN_COUNTS
	call spin_take
	in a, (PORT_CONTROLLER_2)
	ld hl, SPIN_COUNTS + 2
	call spin_take
	pop hl
	pop af
	ei
	reti

; spin_take: A = a joystick-half byte, HL = the port's "+" counter (its "-"
; counter follows). One INC (HL) per count, so either handler may break in.
; Clobbers A, HL.
spin_take:
	bit 4, a
	ret nz
	bit SPIN_DIRECTION, a
	jr nz, spin_take_count
	inc hl
spin_take_count:
	inc (hl)
	ret

cart_nmi:
	push af
	push bc
	push de
	push hl
	ld hl, SPIN_FRAMES
	inc (hl)
	call spin_show
	call spin_poll
	in a, (PORT_VDP_CONTROL)
	pop hl
	pop de
	pop bc
	pop af
	retn

; spin_poll: the four controller bytes, the joystick half last so the
; program goes on in it. Clobbers A, HL.
spin_poll:
	out (PORT_KEYPAD_SELECT), a
	in a, (PORT_CONTROLLER_1)
	ld (SPIN_PADS + 0), a
	in a, (PORT_CONTROLLER_2)
	ld (SPIN_PADS + 2), a
	out (PORT_JOYSTICK_SELECT), a
	in a, (PORT_CONTROLLER_1)
	ld (SPIN_PADS + 1), a
	ld hl, SPIN_COUNTS
	call spin_take
	in a, (PORT_CONTROLLER_2)
	ld (SPIN_PADS + 3), a
	ld hl, SPIN_COUNTS + 2
	jp spin_take

; spin_show: the counters and bytes as they stand. Clobbers A, B, DE, HL.
spin_show:
	ld de, spin_places
spin_show_next:
	ld a, (de)
	ld l, a
	inc de
	ld a, (de)
	ld h, a
	inc de
	and l
	inc a
	ret z
	call vdp_set_write_address
	ld a, (de)
	ld l, a
	inc de
	ld a, (de)
	ld h, a
	inc de
	ld a, (hl)
	call vdp_put_hex
	jr spin_show_next

; Where each value goes: dw name-table address, dw the value's RAM address.
spin_places:
	dw GFX1_NAMES + 4 * SCREEN_COLUMNS + 7, SPIN_COUNTS + 0
	dw GFX1_NAMES + 4 * SCREEN_COLUMNS + 13, SPIN_COUNTS + 1
	dw GFX1_NAMES + 6 * SCREEN_COLUMNS + 7, SPIN_COUNTS + 2
	dw GFX1_NAMES + 6 * SCREEN_COLUMNS + 13, SPIN_COUNTS + 3
	dw GFX1_NAMES + 9 * SCREEN_COLUMNS + 13, SPIN_INTERRUPTS
	dw GFX1_NAMES + 11 * SCREEN_COLUMNS + 13, SPIN_FRAMES
	dw GFX1_NAMES + 16 * SCREEN_COLUMNS + 7, SPIN_PADS + 0
	dw GFX1_NAMES + 16 * SCREEN_COLUMNS + 15, SPIN_PADS + 1
	dw GFX1_NAMES + 18 * SCREEN_COLUMNS + 7, SPIN_PADS + 2
	dw GFX1_NAMES + 18 * SCREEN_COLUMNS + 15, SPIN_PADS + 3
	dw 0xFFFF

spin_lines:
	dw GFX1_NAMES + 1 * SCREEN_COLUMNS + 2
	db "SPINNER STEPS", 0
	dw GFX1_NAMES + 4 * SCREEN_COLUMNS + 2
	db "P1 +", 0
	dw GFX1_NAMES + 4 * SCREEN_COLUMNS + 11
	db "-", 0
	dw GFX1_NAMES + 6 * SCREEN_COLUMNS + 2
	db "P2 +", 0
	dw GFX1_NAMES + 6 * SCREEN_COLUMNS + 11
	db "-", 0
	dw GFX1_NAMES + 9 * SCREEN_COLUMNS + 2
	db "INTERRUPTS", 0
	dw GFX1_NAMES + 11 * SCREEN_COLUMNS + 2
	db "FRAMES", 0
	dw GFX1_NAMES + 14 * SCREEN_COLUMNS + 6
	db "KEYPAD", 0
	dw GFX1_NAMES + 14 * SCREEN_COLUMNS + 14
	db "JOYSTICK", 0
	dw GFX1_NAMES + 16 * SCREEN_COLUMNS + 2
	db "P1", 0
	dw GFX1_NAMES + 18 * SCREEN_COLUMNS + 2
	db "P2", 0
	dw 0xFFFF

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
