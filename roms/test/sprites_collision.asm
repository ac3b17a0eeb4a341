; Sprites: the collision flag (status bit 5) is set when set pixels of two
; sprites meet; reading the status clears it. The program shows three
; pairs one after another, one frame each, and keeps the status byte read
; at the end of each frame in RAM.
;
; RAM results (0x7000 on, also seen at 0x6000 on):
;   0x7000  status after sprites 20 pixels apart:                 0x82
;   0x7001  status after boxes overlapping, set pixels not (two
;           4-pixel-wide bars 4 pixels apart):                     0x82
;   0x7002  status after set pixels overlapping (2 apart):        0xA2
;   0x7003  status read again at once: flags cleared:             0x02
;   0x7004  0x01 when done
; (0x82: frame flag and sprite field 2, the terminator entry after the
; pair; 0x20 more is the collision flag.)
;
; What a correct emulator displays, on a dark blue backdrop:
;   row 4 "APART", row 6 "BOXES ONLY", row 8 "PIXELS", row 10 "AGAIN", each
;   followed at column 14 by its stored status in hex (82, 82, A2, 02);
;   the last pair on lines 129-136: a light red 4 x 8 bar at x 60-63 and a
;   light green one at x 62-65 drawn behind it (x 64-65 show green)

	include "coleco.inc"

COLLIDE_RESULTS:        equ RAM_MIRROR
COLLIDE_DONE:           equ RAM_MIRROR + 4
COLLIDE_SPRITE_Y:       equ 128

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	xor a
	ld (COLLIDE_DONE), a
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, collide_bar
	ld de, GFX1_SPRITE_PATTERNS
	ld bc, 8
	call vdp_copy
	xor a
	call vdp_display_on
	ld hl, collide_stages
	ld de, COLLIDE_RESULTS
	ld b, 3
collide_stage:
	push bc
	push de
	call vdp_wait_frame             ; a whole frame with the new positions
	ld de, GFX1_SPRITES
	ld bc, 9
	call vdp_copy                   ; HL moves on to the next stage
	push hl
	call vdp_wait_frame
	pop hl
	pop de
	ld (de), a
	inc de
	pop bc
	djnz collide_stage
	in a, (PORT_VDP_CONTROL)
	ld (de), a
	ld hl, collide_lines
	call vdp_print_list
	ld hl, GFX1_NAMES + 4 * SCREEN_COLUMNS + 14
	ld de, COLLIDE_RESULTS
	ld b, 4
collide_show:
	push hl
	call vdp_set_write_address
	ld a, (de)
	call vdp_put_hex
	pop hl
	push de
	ld de, 2 * SCREEN_COLUMNS
	add hl, de
	pop de
	inc de
	djnz collide_show
	ld a, 1
	ld (COLLIDE_DONE), a
collide_idle:
	jr collide_idle

cart_nmi:
	retn

collide_lines:
	dw GFX1_NAMES + 4 * SCREEN_COLUMNS + 2
	db "APART", 0
	dw GFX1_NAMES + 6 * SCREEN_COLUMNS + 2
	db "BOXES ONLY", 0
	dw GFX1_NAMES + 8 * SCREEN_COLUMNS + 2
	db "PIXELS", 0
	dw GFX1_NAMES + 10 * SCREEN_COLUMNS + 2
	db "AGAIN", 0
	dw 0xFFFF

collide_bar:                            ; the left four columns set
	db 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0

; Each stage: two sprites (Y, X, pattern, colour) and the end mark.
collide_stages:
	db COLLIDE_SPRITE_Y, 60, 0, COLOUR_LIGHT_RED
	db COLLIDE_SPRITE_Y, 80, 0, COLOUR_LIGHT_GREEN
	db VDP_SPRITE_END
	db COLLIDE_SPRITE_Y, 60, 0, COLOUR_LIGHT_RED
	db COLLIDE_SPRITE_Y, 64, 0, COLOUR_LIGHT_GREEN
	db VDP_SPRITE_END
	db COLLIDE_SPRITE_Y, 60, 0, COLOUR_LIGHT_RED
	db COLLIDE_SPRITE_Y, 62, 0, COLOUR_LIGHT_GREEN
	db VDP_SPRITE_END

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
