; z80_bit_ops: BIT, SET and RES on registers and (HL).
;
; BIT b sets Z and P/V when the tested bit is 0, S when it is bit 7 and set,
; sets H, clears N and keeps C; bits 5 and 3 are those of the byte tested
; for a register and those of the internal address register's high byte
; (memptr) for (HL). SET and RES change no flag.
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
    CHECK_AF 0xFE 0x7C

    CASE 3                  ; BIT 7 of a positive value; C kept
    ld bc,0x7F00
    WITH_AF 0x00 0x05
    bit 7,b
    CHECK_F 0x7D
    CHECK_BC 0x7F00

    CASE 4                  ; N cleared, C kept
    ld bc,0x0008
    WITH_AF 0x00 0x03
    bit 3,c
    CHECK_F 0x19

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
    CHECK_F 0x7C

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
    CHECK_F 0x30
    WITH_AF 0x00 0x04
    bit 4,b
    CHECK_F 0x74
    bit 6,b
    CHECK_F 0x74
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

; ---- S, P/V and bits 5 and 3
    CASE 50                 ; BIT 7 of 0x80 sets S
    WITH_AF 0x80 0x00
    bit 7,a
    CHECK_AF 0x80 0x90

    CASE 51                 ; Z set and copied into P/V
    WITH_AF 0x00 0x00
    bit 0,a
    CHECK_AF 0x00 0x54

    CASE 52                 ; BIT 7,(HL) of 0xFF
    ld hl,MEM
    ld (hl),0xFF
    WITH_AF 0x00 0x00
    bit 7,(hl)
    CHECK_F 0x90

    CASE 53                 ; S, 5, 3 and P/V not kept with the bit set
    ld bc,0x0400
    WITH_AF 0x00 0xAC
    bit 2,b
    CHECK_F 0x10

    CASE 54                 ; only C kept with the bit clear
    ld bc,0x0000
    WITH_AF 0x00 0x81
    bit 3,c
    CHECK_F 0x55

    CASE 55                 ; BIT n,(HL): bits 5 and 3 from memptr, here 0x2900
    ld hl,MEM               ; after LD A,(0x28FF)
    ld (hl),0x01
    ld a,(0x28FF)
    WITH_AF 0x00 0x00
    bit 0,(hl)
    CHECK_F 0x38

    CASE 56                 ; memptr 0x0801 after LD BC,(0x0800): bit 3 alone
    ld hl,MEM
    ld (hl),0x01
    ld bc,(0x0800)
    WITH_AF 0x00 0x00
    bit 0,(hl)
    CHECK_F 0x18

    CHECK_DONE

    include "z80_check_lib.inc"
