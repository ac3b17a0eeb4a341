; z80_alu8: 8-bit arithmetic and logic.
;
; ADD, ADC, SUB, SBC, AND, XOR, OR and CP on every register, (HL) and an
; immediate; INC and DEC on every register and (HL); CPL, SCF and CCF.
; Each family sets F as a whole, so bits 5 and 3 come out 0 here even when the
; Zilog part would copy them from the result; CPL, SCF and CCF keep them.
; A correct CPU reports no mismatch and ends with CHK_PASS (z80_check.inc).

    include "z80_check.inc"

MEM: equ 0x8000             ; the (HL) operand

    org 0x0000
    jp main

main:
    CHECK_START

; ---- ADD A,s: H carry from bit 3, V signed overflow, C carry out
    CASE 1                  ; 0x7F + 0x01 overflows into the sign
    ld b,0x01
    WITH_AF 0x7F 0x00
    add a,b
    CHECK_AF 0x80 0x94

    CASE 2                  ; 0xFF + 0x01 wraps to zero; old flags do not leak
    ld c,0x01
    WITH_AF 0xFF 0xFF
    add a,c
    CHECK_AF 0x00 0x51

    CASE 3                  ; two negatives give a positive: V and C
    ld d,0x80
    WITH_AF 0x80 0x00
    add a,d
    CHECK_AF 0x00 0x45

    CASE 4                  ; no carries at all, bits 5 and 3 cleared
    ld e,0x34
    WITH_AF 0x12 0xFF
    add a,e
    CHECK_AF 0x46 0x00

    CASE 5
    ld h,0x01
    WITH_AF 0x0F 0x00
    add a,h
    CHECK_AF 0x10 0x10

    CASE 6
    ld l,0xC6
    WITH_AF 0x3A 0x00
    add a,l
    CHECK_AF 0x00 0x51

    CASE 7
    WITH_AF 0x40 0x00
    add a,a
    CHECK_AF 0x80 0x84

    CASE 8
    ld hl,MEM
    ld (hl),0xFE
    WITH_AF 0x01 0x00
    add a,(hl)
    CHECK_AF 0xFF 0xA8
    CHECK_MEM MEM 0xFE

    CASE 9
    WITH_AF 0x88 0x00
    add a,0x88
    CHECK_AF 0x10 0x15

; ---- ADC A,s: as ADD plus the carry in
    CASE 10
    ld b,0x00
    WITH_AF 0x7F 0x01
    adc a,b
    CHECK_AF 0x80 0x94

    CASE 11
    ld c,0x00
    WITH_AF 0xFF 0x01
    adc a,c
    CHECK_AF 0x00 0x51

    CASE 12
    ld d,0x01
    WITH_AF 0x0E 0x01
    adc a,d
    CHECK_AF 0x10 0x10

    CASE 13
    ld e,0xFF
    WITH_AF 0x80 0x01
    adc a,e
    CHECK_AF 0x80 0x91

    CASE 14                 ; carry clear: every other old flag ignored
    ld h,0x01
    WITH_AF 0x01 0xFE
    adc a,h
    CHECK_AF 0x02 0x00

    CASE 15
    ld l,0x00
    WITH_AF 0x0F 0x01
    adc a,l
    CHECK_AF 0x10 0x10

    CASE 16
    WITH_AF 0x80 0x01
    adc a,a
    CHECK_AF 0x01 0x05

    CASE 17
    ld hl,MEM
    ld (hl),0x7F
    WITH_AF 0x7F 0x01
    adc a,(hl)
    CHECK_AF 0xFF 0xBC

    CASE 18
    WITH_AF 0x00 0x01
    adc a,0xFF
    CHECK_AF 0x00 0x51

; ---- SUB s: H borrow from bit 4, V signed overflow, N set, C borrow
    CASE 19
    ld b,0x01
    WITH_AF 0x80 0x00
    sub b
    CHECK_AF 0x7F 0x3E

    CASE 20
    ld c,0x01
    WITH_AF 0x00 0x00
    sub c
    CHECK_AF 0xFF 0xBB

    CASE 21
    ld d,0x10
    WITH_AF 0x10 0xFF
    sub d
    CHECK_AF 0x00 0x42

    CASE 22
    ld e,0xFF
    WITH_AF 0x7F 0x00
    sub e
    CHECK_AF 0x80 0x87

    CASE 23
    ld h,0x01
    WITH_AF 0x20 0x00
    sub h
    CHECK_AF 0x1F 0x1A

    CASE 24
    ld l,0x20
    WITH_AF 0x90 0x00
    sub l
    CHECK_AF 0x70 0x26

    CASE 25
    WITH_AF 0x55 0x00
    sub a
    CHECK_AF 0x00 0x42

    CASE 26
    ld hl,MEM
    ld (hl),0x03
    WITH_AF 0x02 0x00
    sub (hl)
    CHECK_AF 0xFF 0xBB

    CASE 27
    WITH_AF 0x7F 0x00
    sub 0x80
    CHECK_AF 0xFF 0xAF

; ---- SBC A,s: as SUB minus the carry in
    CASE 28
    ld b,0x01
    WITH_AF 0x10 0x01
    sbc a,b
    CHECK_AF 0x0E 0x1A

    CASE 29
    ld c,0x00
    WITH_AF 0x00 0x01
    sbc a,c
    CHECK_AF 0xFF 0xBB

    CASE 30
    ld d,0x00
    WITH_AF 0x80 0x01
    sbc a,d
    CHECK_AF 0x7F 0x3E

    CASE 31
    ld e,0x03
    WITH_AF 0x05 0xFE
    sbc a,e
    CHECK_AF 0x02 0x02

    CASE 32
    ld h,0x7F
    WITH_AF 0x7F 0x01
    sbc a,h
    CHECK_AF 0xFF 0xBB

    CASE 33
    ld l,0x80
    WITH_AF 0x00 0x00
    sbc a,l
    CHECK_AF 0x80 0x87

    CASE 34                 ; SBC A,A with carry: 0xFF, bits 5 and 3 stay 0
    WITH_AF 0x42 0x01
    sbc a,a
    CHECK_AF 0xFF 0xBB

    CASE 35
    ld hl,MEM
    ld (hl),0x3F
    WITH_AF 0x40 0x01
    sbc a,(hl)
    CHECK_AF 0x00 0x52

    CASE 36
    WITH_AF 0x81 0x01
    sbc a,0x01
    CHECK_AF 0x7F 0x3E

; ---- AND s: H set, P/V parity, N and C cleared
    CASE 37
    ld b,0x0F
    WITH_AF 0xF0 0x00
    and b
    CHECK_AF 0x00 0x54

    CASE 38
    ld c,0x81
    WITH_AF 0xFF 0xFF
    and c
    CHECK_AF 0x81 0x94

    CASE 39
    ld d,0x0F
    WITH_AF 0x3C 0xFF
    and d
    CHECK_AF 0x0C 0x1C

    CASE 40
    ld e,0x80
    WITH_AF 0x80 0x00
    and e
    CHECK_AF 0x80 0x90

    CASE 41
    ld h,0x33
    WITH_AF 0x55 0x00
    and h
    CHECK_AF 0x11 0x14

    CASE 42
    ld l,0xFF
    WITH_AF 0xAA 0x00
    and l
    CHECK_AF 0xAA 0xBC

    CASE 43
    WITH_AF 0x07 0x00
    and a
    CHECK_AF 0x07 0x10

    CASE 44
    ld hl,MEM
    ld (hl),0x00
    WITH_AF 0xFF 0x01
    and (hl)
    CHECK_AF 0x00 0x54

    CASE 45
    WITH_AF 0x0F 0x00
    and 0x01
    CHECK_AF 0x01 0x10

; ---- XOR s: H, N and C cleared, P/V parity
    CASE 46
    ld b,0x01
    WITH_AF 0xFF 0x00
    xor b
    CHECK_AF 0xFE 0xA8

    CASE 47
    ld c,0x01
    WITH_AF 0x0F 0xFF
    xor c
    CHECK_AF 0x0E 0x08

    CASE 48
    ld d,0xAA
    WITH_AF 0x55 0x00
    xor d
    CHECK_AF 0xFF 0xAC

    CASE 49
    ld e,0x12
    WITH_AF 0x12 0x00
    xor e
    CHECK_AF 0x00 0x44

    CASE 50
    ld h,0x00
    WITH_AF 0x80 0x00
    xor h
    CHECK_AF 0x80 0x80

    CASE 51
    ld l,0x01
    WITH_AF 0x03 0x00
    xor l
    CHECK_AF 0x02 0x00

    CASE 52
    WITH_AF 0x5A 0xFF
    xor a
    CHECK_AF 0x00 0x44

    CASE 53
    ld hl,MEM
    ld (hl),0x0F
    WITH_AF 0xF0 0x00
    xor (hl)
    CHECK_AF 0xFF 0xAC

    CASE 54
    WITH_AF 0x81 0x00
    xor 0x80
    CHECK_AF 0x01 0x00

; ---- OR s: as XOR
    CASE 55
    ld b,0x00
    WITH_AF 0x00 0xFF
    or b
    CHECK_AF 0x00 0x44

    CASE 56
    ld c,0x01
    WITH_AF 0x80 0x00
    or c
    CHECK_AF 0x81 0x84

    CASE 57
    ld d,0x02
    WITH_AF 0x01 0x00
    or d
    CHECK_AF 0x03 0x04

    CASE 58
    ld e,0x01
    WITH_AF 0x10 0x00
    or e
    CHECK_AF 0x11 0x04

    CASE 59
    ld h,0x0F
    WITH_AF 0x70 0x00
    or h
    CHECK_AF 0x7F 0x28

    CASE 60
    ld l,0xC0
    WITH_AF 0x00 0x00
    or l
    CHECK_AF 0xC0 0x84

    CASE 61
    WITH_AF 0x00 0x01
    or a
    CHECK_AF 0x00 0x44

    CASE 62
    ld hl,MEM
    ld (hl),0x80
    WITH_AF 0x08 0x00
    or (hl)
    CHECK_AF 0x88 0x8C

    CASE 63
    WITH_AF 0x00 0x00
    or 0x01
    CHECK_AF 0x01 0x00

; ---- CP s: flags of A - s, A unchanged
    CASE 64
    ld b,0x20
    WITH_AF 0x10 0x00
    cp b
    CHECK_AF 0x10 0xA3

    CASE 65
    ld c,0x01
    WITH_AF 0x80 0x00
    cp c
    CHECK_AF 0x80 0x16

    CASE 66
    ld d,0x42
    WITH_AF 0x42 0x00
    cp d
    CHECK_AF 0x42 0x42

    CASE 67
    ld e,0xFF
    WITH_AF 0x00 0x00
    cp e
    CHECK_AF 0x00 0x3B

    CASE 68
    ld h,0x80
    WITH_AF 0x7F 0x00
    cp h
    CHECK_AF 0x7F 0x87

    CASE 69
    ld l,0x01
    WITH_AF 0x20 0x00
    cp l
    CHECK_AF 0x20 0x12

    CASE 70
    WITH_AF 0x99 0x00
    cp a
    CHECK_AF 0x99 0x4A

    CASE 71
    ld hl,MEM
    ld (hl),0x06
    WITH_AF 0x05 0x00
    cp (hl)
    CHECK_AF 0x05 0x93

    CASE 72
    WITH_AF 0x80 0x00
    cp 0x7F
    CHECK_AF 0x80 0x3E

; ---- INC r: H when the low nibble wraps, V at 0x80, C kept
    CASE 73
    ld bc,0x7F00
    WITH_AF 0x00 0x00
    inc b
    CHECK_F 0x94
    CHECK_BC 0x8000

    CASE 74
    ld bc,0x800F
    WITH_AF 0x00 0x01
    inc c
    CHECK_F 0x11
    CHECK_BC 0x8010

    CASE 75
    ld de,0xFF00
    WITH_AF 0x00 0x00
    inc d
    CHECK_F 0x50
    CHECK_DE 0x0000

    CASE 76
    ld de,0x0000
    WITH_AF 0x00 0x01
    inc e
    CHECK_F 0x01
    CHECK_DE 0x0001

    CASE 77
    ld hl,0x8000
    WITH_AF 0x00 0x00
    inc h
    CHECK_F 0x80
    CHECK_HL 0x8100

    CASE 78                 ; INC L leaves H alone
    ld hl,0x12FF
    WITH_AF 0x00 0x00
    inc l
    CHECK_F 0x50
    CHECK_HL 0x1200

    CASE 79
    WITH_AF 0xFF 0x01
    inc a
    CHECK_AF 0x00 0x51

    CASE 80
    ld hl,MEM
    ld (hl),0x3F
    WITH_AF 0x00 0x00
    inc (hl)
    CHECK_F 0x10
    CHECK_MEM MEM 0x40

; ---- DEC r: H when the low nibble borrows, V at 0x7F, N set, C kept
    CASE 81
    WITH_AF 0x80 0x01
    dec a
    CHECK_AF 0x7F 0x3F

    CASE 82
    ld bc,0x0100
    WITH_AF 0x00 0x00
    dec b
    CHECK_F 0x42
    CHECK_BC 0x0000

    CASE 83
    ld bc,0x0000
    WITH_AF 0x00 0x00
    dec c
    CHECK_F 0xBA
    CHECK_BC 0x00FF

    CASE 84
    ld de,0x1000
    WITH_AF 0x00 0x01
    dec d
    CHECK_F 0x1B
    CHECK_DE 0x0F00

    CASE 85
    ld de,0x0081
    WITH_AF 0x00 0x00
    dec e
    CHECK_F 0x82
    CHECK_DE 0x0080

    CASE 86
    ld hl,0x0034
    WITH_AF 0x00 0x00
    dec h
    CHECK_F 0xBA
    CHECK_HL 0xFF34

    CASE 87
    ld hl,0x1200
    WITH_AF 0x00 0x00
    dec l
    CHECK_F 0xBA
    CHECK_HL 0x12FF

    CASE 88
    ld hl,MEM
    ld (hl),0x10
    WITH_AF 0x00 0x01
    dec (hl)
    CHECK_F 0x1B
    CHECK_MEM MEM 0x0F

; ---- CPL: H and N set, the rest kept
    CASE 89
    WITH_AF 0x5A 0x00
    cpl
    CHECK_AF 0xA5 0x32

    CASE 90
    WITH_AF 0x00 0xFF
    cpl
    CHECK_AF 0xFF 0xFF

    CASE 91
    WITH_AF 0xFF 0x00
    cpl
    CHECK_AF 0x00 0x12

; ---- SCF and CCF: N cleared, bits 5 and 3 kept; CCF moves the old C to H
    CASE 92
    WITH_AF 0x00 0xFF
    scf
    CHECK_AF 0x00 0xC5

    CASE 93
    WITH_AF 0x00 0x00
    scf
    CHECK_AF 0x00 0x01

    CASE 94
    WITH_AF 0x00 0x01
    ccf
    CHECK_AF 0x00 0x10

    CASE 95
    WITH_AF 0x00 0x00
    ccf
    CHECK_AF 0x00 0x01

    CASE 96
    WITH_AF 0x00 0xFE
    ccf
    CHECK_AF 0x00 0xC5

    CASE 97
    WITH_AF 0x00 0xFF
    ccf
    CHECK_AF 0x00 0xD4

    CHECK_DONE

    include "z80_check_lib.inc"
