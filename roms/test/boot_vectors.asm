; The boot ROM's vectors: a cartridge with header 0x55 0xAA starts at once;
; each restart instruction RST 08h..38h reaches its entry of the cartridge's
; jump table (0x800C, 0x800F, ..., 0x801E) and the frame interrupt (NMI at
; 0x0066) reaches 0x8021.
;
; RAM results (0x7000 on):
;   0x7000  0x5A: written by the first instruction at the start address
;   0x7001-0x7007  the restart log, one entry per RST executed in order
;           08h, 10h, 18h, 20h, 28h, 30h, 38h: each handler writes its own
;           number, so a correct boot ROM leaves 08 10 18 20 28 30 38
;   0x7008  0x01 once every RST has returned; they run before the
;           program sets its own stack, on the one the boot ROM set up
;   0x7010-0x7011  frame interrupts taken, little-endian
;
; What a correct emulator displays, white on a dark blue backdrop:
;   row 4 "BOOT VECTORS", row 7 "RST" and at column 7 the seven logged
;   numbers in hex ("08 10 18 20 28 30 38"), row 9 "NMI" and at column 7
;   the interrupt count in hex (4 digits) as of the previous interrupt.

	include "coleco.inc"

VECTOR_STARTED:         equ RAM_MIRROR
VECTOR_LOG:             equ RAM_MIRROR + 1
VECTOR_RETURNED:        equ RAM_MIRROR + 8
VECTOR_NMI_COUNT:       equ RAM_MIRROR + 0x10
VECTOR_LOG_NEXT:        equ RAM_MIRROR + 0x12   ; 2 bytes: where the next entry goes
VECTOR_STARTED_MARK:    equ 0x5A

	org CART_START
	db CART_MAGIC_FAST_1, CART_MAGIC_FAST_2
	dw 0, 0, 0, 0
	dw vector_start
	jp vector_rst_08
	jp vector_rst_10
	jp vector_rst_18
	jp vector_rst_20
	jp vector_rst_28
	jp vector_rst_30
	jp vector_rst_38
	jp vector_nmi

vector_start:                           ; still on the boot ROM's stack
	ld a, VECTOR_STARTED_MARK
	ld (VECTOR_STARTED), a
	xor a
	ld (VECTOR_RETURNED), a
	ld hl, 0
	ld (VECTOR_NMI_COUNT), hl
	ld hl, VECTOR_LOG
	ld (VECTOR_LOG_NEXT), hl
	rst 0x08
	rst 0x10
	rst 0x18
	rst 0x20
	rst 0x28
	rst 0x30
	rst 0x38
	ld a, 1
	ld (VECTOR_RETURNED), a
	ld sp, STACK_TOP
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, vector_lines
	call vdp_print_list
	ld hl, GFX1_NAMES + 7 * SCREEN_COLUMNS + 7
	call vdp_set_write_address
	ld hl, VECTOR_LOG
	ld b, 7
vector_show_log:
	ld a, (hl)
	call vdp_put_hex
	ld a, ' '
	out (PORT_VDP_DATA), a
	inc hl
	djnz vector_show_log
	call vector_show_count
	in a, (PORT_VDP_CONTROL)
	ld a, VDP_R1_NMI
	call vdp_display_on
vector_idle:
	jr vector_idle

vector_rst_08:
	ld a, 0x08
	jr vector_log
vector_rst_10:
	ld a, 0x10
	jr vector_log
vector_rst_18:
	ld a, 0x18
	jr vector_log
vector_rst_20:
	ld a, 0x20
	jr vector_log
vector_rst_28:
	ld a, 0x28
	jr vector_log
vector_rst_30:
	ld a, 0x30
	jr vector_log
vector_rst_38:
	ld a, 0x38
vector_log:
	ld hl, (VECTOR_LOG_NEXT)
	ld (hl), a
	inc hl
	ld (VECTOR_LOG_NEXT), hl
	ret

vector_nmi:
	push af
	push hl
	call vector_show_count
	in a, (PORT_VDP_CONTROL)
	ld hl, (VECTOR_NMI_COUNT)
	inc hl
	ld (VECTOR_NMI_COUNT), hl
	pop hl
	pop af
	retn

vector_show_count:
	ld hl, GFX1_NAMES + 9 * SCREEN_COLUMNS + 7
	call vdp_set_write_address
	ld a, (VECTOR_NMI_COUNT + 1)
	call vdp_put_hex
	ld a, (VECTOR_NMI_COUNT)
	jp vdp_put_hex

vector_lines:
	dw GFX1_NAMES + 4 * SCREEN_COLUMNS + 2
	db "BOOT VECTORS", 0
	dw GFX1_NAMES + 7 * SCREEN_COLUMNS + 2
	db "RST", 0
	dw GFX1_NAMES + 9 * SCREEN_COLUMNS + 2
	db "NMI", 0
	dw 0xFFFF

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
