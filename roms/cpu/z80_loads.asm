; z80_loads: 8-bit and 16-bit loads without a prefix.
;
; LD r,n and LD r,r' between every pair of registers, LD r,(HL), LD (HL),r,
; LD (HL),n, LD A,(BC)/(DE)/(nn), LD (BC)/(DE)/(nn),A, LD rr,nn, LD HL,(nn),
; LD (nn),HL. No load changes F.
; A correct CPU reports no mismatch and ends with CHK_PASS (z80_check.inc).

    include "z80_check.inc"

MEM: equ 0x8000

    org 0x0000
    jp main

; Loads B, C, D, E, H, L and A with 0x11 0x22 0x33 0x44 0x55 0x66 0x77 and
; F with 0xD7, which no load may change.
DISTINCT:	macro
    ld bc,0x1122
    ld de,0x3344
    ld hl,0x5566
    WITH_AF 0x77 0xD7
    endm

main:
    CHECK_START

    CASE 1                  ; LD r,n
    WITH_AF 0x00 0x00
    ld a,0x12
    ld b,0x34
    ld c,0x56
    ld d,0x78
    ld e,0x9A
    ld h,0xBC
    ld l,0xDE
    CHECK_AF 0x12 0x00
    CHECK_F_ALL 0x00
    CHECK_BC 0x3456
    CHECK_DE 0x789A
    CHECK_HL 0xBCDE

    CASE 2                  ; LD B,r for every r
    DISTINCT
    ld b,c
    CHECK_BC 0x2222
    ld b,d
    CHECK_BC 0x3322
    ld b,e
    CHECK_BC 0x4422
    ld b,h
    CHECK_BC 0x5522
    ld b,l
    CHECK_BC 0x6622
    ld b,a
    CHECK_BC 0x7722
    ld b,b
    CHECK_BC 0x7722
    CHECK_F_ALL 0xD7

    CASE 3                  ; LD C,r
    DISTINCT
    ld c,b
    CHECK_BC 0x1111
    ld c,d
    CHECK_BC 0x1133
    ld c,e
    CHECK_BC 0x1144
    ld c,h
    CHECK_BC 0x1155
    ld c,l
    CHECK_BC 0x1166
    ld c,a
    CHECK_BC 0x1177
    ld c,c
    CHECK_BC 0x1177

    CASE 4                  ; LD D,r
    DISTINCT
    ld d,b
    CHECK_DE 0x1144
    ld d,c
    CHECK_DE 0x2244
    ld d,e
    CHECK_DE 0x4444
    ld d,h
    CHECK_DE 0x5544
    ld d,l
    CHECK_DE 0x6644
    ld d,a
    CHECK_DE 0x7744
    ld d,d
    CHECK_DE 0x7744

    CASE 5                  ; LD E,r
    DISTINCT
    ld e,b
    CHECK_DE 0x3311
    ld e,c
    CHECK_DE 0x3322
    ld e,d
    CHECK_DE 0x3333
    ld e,h
    CHECK_DE 0x3355
    ld e,l
    CHECK_DE 0x3366
    ld e,a
    CHECK_DE 0x3377
    ld e,e
    CHECK_DE 0x3377

    CASE 6                  ; LD H,r
    DISTINCT
    ld h,b
    CHECK_HL 0x1166
    ld h,c
    CHECK_HL 0x2266
    ld h,d
    CHECK_HL 0x3366
    ld h,e
    CHECK_HL 0x4466
    ld h,l
    CHECK_HL 0x6666
    ld h,a
    CHECK_HL 0x7766
    ld h,h
    CHECK_HL 0x7766

    CASE 7                  ; LD L,r
    DISTINCT
    ld l,b
    CHECK_HL 0x5511
    ld l,c
    CHECK_HL 0x5522
    ld l,d
    CHECK_HL 0x5533
    ld l,e
    CHECK_HL 0x5544
    ld l,h
    CHECK_HL 0x5555
    ld l,a
    CHECK_HL 0x5577
    ld l,l
    CHECK_HL 0x5577

    CASE 8                  ; LD A,r
    DISTINCT
    ld a,b
    CHECK_A 0x11
    ld a,c
    CHECK_A 0x22
    ld a,d
    CHECK_A 0x33
    ld a,e
    CHECK_A 0x44
    ld a,h
    CHECK_A 0x55
    ld a,l
    CHECK_A 0x66
    ld a,a
    CHECK_A 0x66
    CHECK_F_ALL 0xD7

    CASE 10                 ; LD (HL),r and LD r,(HL)
    DISTINCT
    ld hl,MEM
    ld (hl),b
    inc hl
    ld (hl),c
    inc hl
    ld (hl),d
    inc hl
    ld (hl),e
    inc hl
    ld (hl),a
    inc hl
    ld (hl),h
    inc hl
    ld (hl),l
    CHECK_MEMW MEM 0x2211
    CHECK_MEMW MEM+2 0x4433
    CHECK_MEM MEM+4 0x77
    CHECK_MEM MEM+5 0x80
    CHECK_MEM MEM+6 0x06
    ld hl,MEM
    ld b,(hl)
    inc hl
    ld c,(hl)
    inc hl
    ld d,(hl)
    inc hl
    ld e,(hl)
    inc hl
    ld a,(hl)
    CHECK_BC 0x1122
    CHECK_DE 0x3344
    CHECK_A 0x77
    ld hl,MEM+5
    ld l,(hl)
    CHECK_HL 0x8080
    ld hl,MEM+6
    ld h,(hl)
    CHECK_HL 0x0606
    CHECK_F_ALL 0xD7

    CASE 11                 ; LD (HL),n
    ld hl,MEM+8
    ld (hl),0xA5
    CHECK_MEM MEM+8 0xA5

    CASE 12                 ; through BC, DE and nn
    ld bc,MEM+9
    ld de,MEM+10
    ld a,0x3C
    ld (bc),a
    ld a,0xC3
    ld (de),a
    ld a,0x5A
    ld (MEM+11),a
    CHECK_MEM MEM+9 0x3C
    CHECK_MEM MEM+10 0xC3
    CHECK_MEM MEM+11 0x5A
    ld a,(bc)
    CHECK_A 0x3C
    ld a,(de)
    CHECK_A 0xC3
    ld a,(MEM+11)
    CHECK_A 0x5A

    CASE 13                 ; 16-bit loads
    WITH_AF 0x00 0x00
    ld bc,0x1234
    ld de,0x5678
    ld hl,0x9ABC
    CHECK_BC 0x1234
    CHECK_DE 0x5678
    CHECK_HL 0x9ABC
    ld (MEM+12),hl
    CHECK_MEMW MEM+12 0x9ABC
    ld hl,(MEM)
    CHECK_HL 0x2211
    CHECK_F_ALL 0x00

    CHECK_DONE

    include "z80_check_lib.inc"
