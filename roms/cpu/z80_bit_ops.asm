; z80_bit_ops: BIT, SET and RES on registers and (HL).
;
; BIT b sets Z when the tested bit is 0, sets H, clears N and keeps every
; other flag: S is never set (not even by BIT 7 of a negative value), P/V is
; not a copy of Z, bits 5 and 3 are kept. SET and RES change no flag.
; The Zilog part sets S for BIT 7 and copies Z into P/V, so the first cases
; pick flags on which both agree; the cases after PROJECT_RULES test the
; differences.
; A correct CPU reports no mismatch and ends with CHK_PASS (z80_check.inc).

    include "z80_check.inc"

MEM: equ 0x8000

    org 0x0000
    jp main

main:
    CHECK_START

; ---- BIT b,r and BIT b,(HL)
    CASE 1                  ; bit set: Z clear, H set
    WITH_AF 0x01 0x00
    bit 0,a
    CHECK_AF 0x01 0x10

    CASE 2                  ; bit clear: Z set, P/V stays set
    WITH_AF 0xFE 0x04
    bit 0,a
    CHECK_AF 0xFE 0x54

    CASE 3                  ; BIT 7 of a positive value; C kept
    ld bc,0x7F00
    WITH_AF 0x00 0x05
    bit 7,b
    CHECK_F 0x55
    CHECK_BC 0x7F00

    CASE 4                  ; N cleared, C kept
    ld bc,0x0008
    WITH_AF 0x00 0x03
    bit 3,c
    CHECK_F 0x11

    CASE 5
    ld de,0x0000
    WITH_AF 0x00 0x44
    bit 5,d
    CHECK_F 0x54

    CASE 6                  ; an old Z is cleared when the bit is set
    ld de,0x0040
    WITH_AF 0x00 0x40
    bit 6,e
    CHECK_F 0x10

    CASE 7
    ld hl,0x0200
    WITH_AF 0x00 0x00
    bit 1,h
    CHECK_F 0x10

    CASE 8
    ld hl,0x00FB
    WITH_AF 0x00 0x04
    bit 2,l
    CHECK_F 0x54

    CASE 9                  ; BIT 4,(HL), bit set
    ld hl,MEM
    ld (hl),0x10
    WITH_AF 0x00 0x01
    bit 4,(hl)
    CHECK_F 0x11
    CHECK_MEM MEM 0x10

    CASE 10                 ; BIT 4,(HL), bit clear
    ld hl,MEM
    ld (hl),0xEF
    WITH_AF 0x00 0x04
    bit 4,(hl)
    CHECK_F 0x54

    CASE 11                 ; every bit number on one register
    WITH_AF 0x00 0x00
    ld b,0x20
    bit 5,b
    CHECK_F 0x10
    WITH_AF 0x00 0x04
    bit 4,b
    CHECK_F 0x54
    bit 6,b
    CHECK_F 0x54
    ld b,0x40
    WITH_AF 0x00 0x00
    bit 6,b
    CHECK_F 0x10

; ---- SET b and RES b: no flag changes
    CASE 20
    ld bc,0x0000
    WITH_AF 0x00 0x00
    set 0,b
    set 7,c
    CHECK_BC 0x0180
    CHECK_F_ALL 0x00

    CASE 21
    ld de,0xF700
    WITH_AF 0x00 0xFF
    set 3,d
    set 5,e
    CHECK_DE 0xFF20
    CHECK_F_ALL 0xFF

    CASE 22
    ld hl,0x0000
    WITH_AF 0x00 0x00
    set 1,h
    set 6,l
    CHECK_HL 0x0240
    set 2,a
    CHECK_AF 0x04 0x00

    CASE 23                 ; SET 4,(HL) writes back
    ld hl,MEM
    ld (hl),0x00
    WITH_AF 0x00 0xD7
    set 4,(hl)
    CHECK_MEM MEM 0x10
    CHECK_F_ALL 0xD7

    CASE 24
    ld bc,0xFF10
    WITH_AF 0xFF 0xFF
    res 7,b
    res 4,c
    res 0,a
    CHECK_BC 0x7F00
    CHECK_A 0xFE
    CHECK_F_ALL 0xFF

    CASE 25
    ld de,0xFFFF
    ld hl,0xFFFF
    WITH_AF 0x00 0x00
    res 2,d
    res 1,e
    res 3,h
    res 5,l
    CHECK_DE 0xFBFD
    CHECK_HL 0xF7DF
    CHECK_F_ALL 0x00

    CASE 26                 ; RES 6,(HL) writes back
    ld hl,MEM
    ld (hl),0xFF
    WITH_AF 0x00 0x00
    res 6,(hl)
    CHECK_MEM MEM 0xBF
    CHECK_F_ALL 0x00

    CASE 27                 ; SET of a bit already set, RES of one already clear
    ld bc,0x0801
    WITH_AF 0x00 0x00
    set 3,b
    res 7,c
    CHECK_BC 0x0801

    PROJECT_RULES

; ---- this emulator's BIT: S and P/V kept, bits 5 and 3 kept
    CASE 50                 ; BIT 7 of 0x80 does not set S
    WITH_AF 0x80 0x00
    bit 7,a
    CHECK_AF 0x80 0x10

    CASE 51                 ; Z set, P/V not copied from it
    WITH_AF 0x00 0x00
    bit 0,a
    CHECK_AF 0x00 0x50

    CASE 52                 ; BIT 7,(HL) of 0xFF
    ld hl,MEM
    ld (hl),0xFF
    WITH_AF 0x00 0x00
    bit 7,(hl)
    CHECK_F 0x10

    CASE 53                 ; S, 5, 3 and P/V kept with the bit set
    ld bc,0x0400
    WITH_AF 0x00 0xAC
    bit 2,b
    CHECK_F 0xBC

    CASE 54                 ; S and C kept with the bit clear
    ld bc,0x0000
    WITH_AF 0x00 0x81
    bit 3,c
    CHECK_F 0xD1

    CHECK_DONE

    include "z80_check_lib.inc"
