; z80_index_cb: the DDCB and FDCB groups, bit operations on (IX+d) and (IY+d).
;
; DD CB d op and FD CB d op act on the byte at IX+d or IY+d (modulo 65536):
; the rotates and shifts (op low bits 6, 00-3F) write the byte back with the
; flags of the CB rotates, BIT (40-7F, any low bits) tests it with the CB BIT
; flags (bits 5 and 3 from the high byte of the address), RES and SET (low
; bits 6, 80-FF) write it back without touching F. The forms whose low bits
; are not 6 outside 40-7F also copy the byte written into that register.
; A correct CPU reports no mismatch and ends with CHK_PASS (z80_check.inc).

    include "z80_check.inc"

BASE: equ 0x8100

    org 0x0000
    jp main

    ds 0x0040 - $
low_byte:                   ; 0x0040, reached from 0xFFFF with d = +0x41
    db 0x81

; Points IX and IY at BASE and loads A with the case's byte, which the case
; then stores at its displacement.
SETUP:	macro p_v
    ld ix,BASE
    ld iy,BASE
    ld a,p_v
    endm

main:
    CHECK_START

; ---- rotates and shifts, written back
    CASE 1                  ; RLC (IX+1)
    SETUP 0x81
    ld (BASE+1),a
    WITH_AF 0x00 0xFF
    rlc (ix+1)
    CHECK_MEM BASE+1 0x03
    CHECK_F 0x05
    CHECK_IX BASE

    CASE 2                  ; RRC (IX-1)
    SETUP 0x01
    ld (BASE-1),a
    WITH_AF 0x00 0x00
    rrc (ix-1)
    CHECK_MEM BASE-1 0x80
    CHECK_F 0x81

    CASE 3                  ; RL (IY+2)
    SETUP 0x80
    ld (BASE+2),a
    WITH_AF 0x00 0x00
    rl (iy+2)
    CHECK_MEM BASE+2 0x00
    CHECK_F 0x45
    CHECK_IY BASE

    CASE 4                  ; RR (IY-2) with carry in
    SETUP 0x01
    ld (BASE-2),a
    WITH_AF 0x00 0x01
    rr (iy-2)
    CHECK_MEM BASE-2 0x80
    CHECK_F 0x81

    CASE 5                  ; SLA (IX+3)
    SETUP 0x40
    ld (BASE+3),a
    WITH_AF 0x00 0x01
    sla (ix+3)
    CHECK_MEM BASE+3 0x80
    CHECK_F 0x80

    CASE 6                  ; SRA (IX-3)
    SETUP 0x80
    ld (BASE-3),a
    WITH_AF 0x00 0x00
    sra (ix-3)
    CHECK_MEM BASE-3 0xC0
    CHECK_F 0x84

    CASE 7                  ; SLL (IY+4)
    SETUP 0x00
    ld (BASE+4),a
    WITH_AF 0x00 0xFF
    sli (iy+4)
    CHECK_MEM BASE+4 0x01
    CHECK_F 0x00

    CASE 8                  ; SRL (IY-4)
    SETUP 0xFF
    ld (BASE-4),a
    WITH_AF 0x00 0x00
    srl (iy-4)
    CHECK_MEM BASE-4 0x7F
    CHECK_F 0x29

    CASE 9                  ; the extreme displacements
    SETUP 0x01
    ld (BASE+0x7F),a
    ld (BASE-0x80),a
    WITH_AF 0x00 0x00
    rlc (ix+0x7F)
    rrc (iy-0x80)
    CHECK_MEM BASE+0x7F 0x02
    CHECK_MEM BASE-0x80 0x80
    CHECK_F 0x81

    CASE 10                 ; the address wraps: IX = 0xFFFF, d = +0x41
    ld ix,0xFFFF
    WITH_AF 0x00 0x00
    rlc (ix+0x41)
    CHECK_MEM low_byte 0x03
    CHECK_F 0x05

; ---- BIT b,(IX+d)
    CASE 20
    SETUP 0x01
    ld (BASE+5),a
    WITH_AF 0x00 0x00
    bit 0,(ix+5)
    CHECK_F 0x10

    CASE 21                 ; bit clear with P/V set before: both cores agree
    SETUP 0x7F
    ld (BASE-5),a
    WITH_AF 0x00 0x05
    bit 7,(iy-5)
    CHECK_F 0x55
    CHECK_MEM BASE-5 0x7F

    CASE 22                 ; every low-bit variant of BIT tests the same byte
    SETUP 0x10
    ld (BASE+6),a
    WITH_AF 0x00 0x00
    db 0xDD, 0xCB, 0x06, 0x60   ; BIT 4,(IX+6), low bits 0
    CHECK_F 0x10
    WITH_AF 0x00 0x00
    db 0xDD, 0xCB, 0x06, 0x67   ; BIT 4,(IX+6), low bits 7
    CHECK_F 0x10
    WITH_AF 0x00 0x04
    db 0xFD, 0xCB, 0x06, 0x5B   ; BIT 3,(IY+6), low bits 3
    CHECK_F 0x54
    WITH_AF 0x00 0x04
    db 0xFD, 0xCB, 0x06, 0x79   ; BIT 7,(IY+6), low bits 1
    CHECK_F 0x54

; ---- SET and RES, written back, F untouched
    CASE 30
    SETUP 0x00
    ld (BASE+7),a
    WITH_AF 0x00 0x00
    set 3,(ix+7)
    CHECK_MEM BASE+7 0x08
    CHECK_F_ALL 0x00
    set 7,(iy+7)
    CHECK_MEM BASE+7 0x88

    CASE 31
    SETUP 0xFF
    ld (BASE-7),a
    WITH_AF 0x00 0xFF
    res 5,(iy-7)
    CHECK_MEM BASE-7 0xDF
    CHECK_F_ALL 0xFF
    res 0,(ix-7)
    CHECK_MEM BASE-7 0xDE

; ---- the register-copy forms
    CASE 50                 ; DD CB 01 00: RLC (IX+1), copied into B
    SETUP 0x81
    ld (BASE+1),a
    ld bc,0x5555
    WITH_AF 0x00 0x00
    db 0xDD, 0xCB, 0x01, 0x00
    CHECK_MEM BASE+1 0x03
    CHECK_BC 0x0355
    CHECK_F_ALL 0x05

    CASE 51                 ; FD CB FE 87: RES 0,(IY-2), copied into A
    SETUP 0xFF
    ld (BASE-2),a
    WITH_AF 0x42 0x01
    db 0xFD, 0xCB, 0xFE, 0x87
    CHECK_MEM BASE-2 0xFE
    CHECK_AF 0xFE 0x01

    CASE 52                 ; DD CB 03 C5: SET 0,(IX+3), copied into L
    SETUP 0x00
    ld (BASE+3),a
    ld hl,0x1234
    db 0xDD, 0xCB, 0x03, 0xC5
    CHECK_MEM BASE+3 0x01
    CHECK_HL 0x1201

    CHECK_DONE

    include "z80_check_lib.inc"
