; Sprites: the collision flag comes from pattern pixels, not colours, so
; two overlapping colour 0 (transparent) sprites collide although neither
; draws anything. The program shows the pair for a whole frame, keeps the
; status read at the end of the next frame and shows it.
;
; RAM results (0x7000 on, also seen at 0x6000 on):
;   0x7000  status after the colour 0 pair overlapping:   0xA2
;   0x7001  0x01 when done
; (0xA2: frame flag, collision flag and sprite field 2, the terminator
; entry after the pair.)
;
; What a correct emulator displays, white on dark blue: row 4 "COLOUR 0
; PAIR" followed at column 16 by the status in hex (A2), and row 6
; "COLLIDES" when the collision flag is set ("DOES NOT COLLIDE" when not);
; no sprite is seen.

	include "coleco.inc"

CLEAR_RESULT:           equ RAM_MIRROR
CLEAR_DONE:             equ RAM_MIRROR + 1
CLEAR_SPRITE_Y:         equ 128

	include "cart_header.inc"

cart_start:
	di
	ld sp, STACK_TOP
	xor a
	ld (CLEAR_DONE), a
	ld de, (COLOUR_WHITE << 4) << 8 | COLOUR_DARK_BLUE
	call gfx1_setup
	ld hl, clear_block
	ld de, GFX1_SPRITE_PATTERNS
	ld bc, 8
	call vdp_copy
	ld hl, clear_pair
	ld de, GFX1_SPRITES
	ld bc, 9
	call vdp_copy
	xor a
	call vdp_display_on
	call vdp_wait_frame             ; the frame under way may have begun before
	call vdp_wait_frame             ; a whole frame with the pair
	ld (CLEAR_RESULT), a
	ld hl, clear_lines
	call vdp_print_list
	ld hl, GFX1_NAMES + 4 * SCREEN_COLUMNS + 16
	call vdp_set_write_address
	ld a, (CLEAR_RESULT)
	call vdp_put_hex
	ld hl, clear_collides
	ld a, (CLEAR_RESULT)
	and VDP_STATUS_COLLISION
	jr nz, clear_verdict
	ld hl, clear_misses
clear_verdict:
	ld de, GFX1_NAMES + 6 * SCREEN_COLUMNS + 2
	call vdp_print
	ld a, 1
	ld (CLEAR_DONE), a
clear_idle:
	jr clear_idle

cart_nmi:
	retn

clear_lines:
	dw GFX1_NAMES + 4 * SCREEN_COLUMNS + 2
	db "COLOUR 0 PAIR", 0
	dw 0xFFFF

clear_collides:
	db "COLLIDES", 0
clear_misses:
	db "DOES NOT COLLIDE", 0

clear_block:                            ; every pixel set
	db 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF

; Two sprites (Y, X, pattern, colour) four pixels apart, and the end mark.
clear_pair:
	db CLEAR_SPRITE_Y, 60, 0, COLOUR_TRANSPARENT
	db CLEAR_SPRITE_Y, 64, 0, COLOUR_TRANSPARENT
	db VDP_SPRITE_END

	include "vdp.inc"
	include "font.inc"
	include "cart_end.inc"
