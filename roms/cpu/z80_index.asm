; z80_index: the DD and FD prefixes.
;
; Every instruction that uses HL, H, L or (HL) works on IX or IY, their
; halves IXH/IXL/IYH/IYL or (IX+d)/(IY+d) instead, with d a signed byte and
; the address taken modulo 65536. In an (IX+d) form the other register keeps
; its meaning (LD H,(IX+d) loads H). EX DE,HL and EXX still work on HL, and an
; instruction that uses none of them runs as if unprefixed. A second prefix
; replaces the first, ED included: DD ED and FD ED run the ED instruction.
; A correct CPU reports no mismatch and ends with CHK_PASS (z80_check.inc).

    include "z80_check.inc"

TABLE_X: equ 0x8180         ; 0x8100-0x81FF hold their own low address byte,
TABLE_Y: equ 0x8280         ; so (IX+d) reads 0x80 + d; the same at 0x8200
SCRATCH: equ 0x8380
WORDS:   equ 0x8000
SAVED_SP: equ 0x8010
HIGH_BYTE: equ 0xFFF0       ; reached from 0x0010 with d = -0x20

    org 0x0000
    jp main

    ds 0x0040 - $
low_byte:                   ; 0x0040, reached from 0xFFF0 with d = +0x50
    db 0xC5

main:
    CHECK_START
    ld hl,0x8100            ; fill the two tables
fill_tables:
    ld (hl),l
    inc hl
    ld a,h
    cp 0x83
    jr nz,fill_tables

; ---- 16-bit loads, arithmetic, stack and jumps on IX and IY
    CASE 1
    ld ix,0x1234
    ld iy,0x5678
    CHECK_IX 0x1234
    CHECK_IY 0x5678
    ld (WORDS),ix
    ld (WORDS+2),iy
    CHECK_MEMW WORDS 0x1234
    CHECK_MEMW WORDS+2 0x5678
    ld ix,(WORDS+2)
    ld iy,(WORDS)
    CHECK_IX 0x5678
    CHECK_IY 0x1234

    CASE 2                  ; INC IX and DEC IY wrap and leave F alone
    ld ix,0xFFFF
    ld iy,0x0000
    WITH_AF 0x00 0x00
    inc ix
    dec iy
    CHECK_IX 0x0000
    CHECK_IY 0xFFFF
    CHECK_F_ALL 0x00

    CASE 3                  ; ADD IX,BC: as ADD HL,BC, and HL untouched
    ld hl,0x4444
    ld ix,0x0FFF
    ld bc,0x0001
    WITH_AF 0x00 0xFF
    add ix,bc
    CHECK_IX 0x1000
    CHECK_F 0xD4
    CHECK_HL 0x4444

    CASE 4                  ; ADD IX,IX
    ld ix,0x8000
    WITH_AF 0x00 0x00
    add ix,ix
    CHECK_IX 0x0000
    CHECK_F 0x01

    CASE 5                  ; ADD IY,DE
    ld iy,0x7FFF
    ld de,0x7FFF
    WITH_AF 0x00 0x01
    add iy,de
    CHECK_IY 0xFFFE
    CHECK_F 0x38

    CASE 6                  ; ADD IY,SP
    ld (SAVED_SP),sp
    ld sp,0x2222
    ld iy,0x1111
    WITH_AF 0x00 0x00
    add iy,sp
    ld sp,(SAVED_SP)
    CHECK_IY 0x3333
    CHECK_F 0x20

    CASE 7                  ; ADD IY,IY; ADD IX,DE leaves HL alone
    ld iy,0x0800
    WITH_AF 0x00 0x00
    add iy,iy
    CHECK_IY 0x1000
    CHECK_F 0x10
    ld hl,0x1000
    ld ix,0x0001
    ld de,0x0002
    add ix,de
    CHECK_IX 0x0003
    CHECK_HL 0x1000

    CASE 8                  ; PUSH and POP
    ld ix,0xBEEF
    push ix
    pop iy
    CHECK_IY 0xBEEF
    ld iy,0xCAFE
    push iy
    pop ix
    CHECK_IX 0xCAFE

    CASE 9                  ; EX (SP),IX and EX (SP),IY
    ld bc,0x1234
    push bc
    ld ix,0x5678
    ex (sp),ix
    CHECK_IX 0x1234
    ld iy,0x9ABC
    ex (sp),iy
    CHECK_IY 0x5678
    pop bc
    CHECK_BC 0x9ABC

    CASE 10                 ; LD SP,IX and LD SP,IY
    ld (SAVED_SP),sp
    ld ix,0x8800
    ld sp,ix
    CHECK_SP 0x8800
    ld iy,0x8900
    ld sp,iy
    CHECK_SP 0x8900
    ld sp,(SAVED_SP)

    CASE 11                 ; JP (IX) and JP (IY)
    ld ix,jp_ix_target
    jp (ix)
    NOT_REACHED
jp_ix_target:
    ld iy,jp_iy_target
    jp (iy)
    NOT_REACHED
jp_iy_target:
    CHECK_IY jp_iy_target

; ---- (IX+d) and (IY+d) loads, with positive and negative d
    CASE 20
    ld ix,TABLE_X
    ld a,(ix-0x80)
    ld b,(ix+0x7F)
    ld c,(ix+0)
    ld d,(ix-1)
    ld e,(ix+1)
    ld h,(ix+2)
    ld l,(ix-2)
    CHECK_A 0x00
    CHECK_BC 0xFF80
    CHECK_DE 0x7F81
    CHECK_HL 0x827E
    CHECK_IX TABLE_X

    CASE 21
    ld iy,TABLE_Y
    ld a,(iy+0x10)
    ld b,(iy-0x10)
    ld c,(iy+0x7F)
    ld d,(iy-0x80)
    ld e,(iy+3)
    ld h,(iy-3)
    ld l,(iy+0)
    CHECK_A 0x90
    CHECK_BC 0x70FF
    CHECK_DE 0x0083
    CHECK_HL 0x7D80
    CHECK_IY TABLE_Y

    CASE 22                 ; LD (IX+d),r stores the real H and L
    ld ix,SCRATCH
    ld a,0x11
    ld bc,0x2233
    ld de,0x4455
    ld hl,0x6677
    ld (ix+3),a
    ld (ix-3),b
    ld (ix+4),c
    ld (ix-4),d
    ld (ix+5),e
    ld (ix-5),h
    ld (ix+6),l
    CHECK_MEM SCRATCH+3 0x11
    CHECK_MEM SCRATCH-3 0x22
    CHECK_MEM SCRATCH+4 0x33
    CHECK_MEM SCRATCH-4 0x44
    CHECK_MEM SCRATCH+5 0x55
    CHECK_MEM SCRATCH-5 0x66
    CHECK_MEM SCRATCH+6 0x77
    CHECK_IX SCRATCH

    CASE 23                 ; LD (IY+d),r
    ld iy,SCRATCH
    ld a,0x88
    ld bc,0x99AA
    ld hl,0xBBCC
    ld (iy+0x7F),a
    ld (iy-0x80),b
    ld (iy+0x10),c
    ld (iy-0x10),h
    ld (iy+0x11),l
    CHECK_MEM SCRATCH+0x7F 0x88
    CHECK_MEM SCRATCH-0x80 0x99
    CHECK_MEM SCRATCH+0x10 0xAA
    CHECK_MEM SCRATCH-0x10 0xBB
    CHECK_MEM SCRATCH+0x11 0xCC

    CASE 24                 ; LD (IX+d),n: the displacement comes before n
    ld ix,SCRATCH
    ld iy,SCRATCH
    ld (ix-7),0x99
    ld (iy+0x20),0x98
    CHECK_MEM SCRATCH-7 0x99
    CHECK_MEM SCRATCH+0x20 0x98

    CASE 25                 ; the address wraps modulo 65536 both ways
    ld a,0xA7
    ld (HIGH_BYTE),a
    ld ix,0x0010
    ld a,(ix-0x20)
    CHECK_A 0xA7
    ld iy,0xFFF0
    ld b,(iy+0x50)
    CHECK_BC 0xC5AA
    ld c,0x3C
    ld (iy+0x50),c
    CHECK_MEM low_byte 0x3C

; ---- arithmetic and logic with (IX+d) and (IY+d)
    CASE 30
    ld ix,TABLE_X
    WITH_AF 0x7F 0x00
    add a,(ix+1)
    CHECK_AF 0x00 0x51

    CASE 31
    ld iy,TABLE_Y
    WITH_AF 0x00 0x01
    adc a,(iy-1)
    CHECK_AF 0x80 0x94

    CASE 32
    WITH_AF 0x00 0x00
    sub (ix-0x80)
    CHECK_AF 0x00 0x42

    CASE 33
    WITH_AF 0x10 0x01
    sbc a,(iy+0x10)
    CHECK_AF 0x7F 0x3B

    CASE 34
    WITH_AF 0x0F 0x00
    and (ix+0x7F)
    CHECK_AF 0x0F 0x1C

    CASE 35
    WITH_AF 0x70 0x00
    xor (iy-0x10)
    CHECK_AF 0x00 0x44

    CASE 36
    WITH_AF 0x05 0x00
    or (ix+0x20)
    CHECK_AF 0xA5 0xA4

    CASE 37
    WITH_AF 0xA0 0x00
    cp (iy+0x20)
    CHECK_AF 0xA0 0x62

    CASE 38                 ; INC (IX+d) and DEC (IY+d) write back, C kept
    ld a,0x7F
    ld (SCRATCH+8),a
    ld a,0x01
    ld (SCRATCH-8),a
    ld ix,SCRATCH
    ld iy,SCRATCH
    WITH_AF 0x00 0x00
    inc (ix+8)
    CHECK_F 0x94
    CHECK_MEM SCRATCH+8 0x80
    WITH_AF 0x00 0x01
    dec (iy-8)
    CHECK_F 0x43
    CHECK_MEM SCRATCH-8 0x00

; ---- IXH, IXL, IYH, IYL
    CASE 40
    ld ix,0
    ld ixh,0x12
    ld ixl,0x34
    CHECK_IX 0x1234
    ld iy,0
    ld iyl,0x56
    ld iyh,0x78
    CHECK_IY 0x7856

    CASE 41                 ; INC IXH and DEC IXL; H and L untouched
    ld hl,0x5555
    ld ix,0xFF00
    WITH_AF 0x00 0x00
    db 0xDD, 0x24           ; INC IXH (z80asm has no mnemonic for it)
    CHECK_IX 0x0000
    CHECK_F 0x50
    ld ix,0x1200
    WITH_AF 0x00 0x01
    db 0xDD, 0x2D           ; DEC IXL
    CHECK_IX 0x12FF
    CHECK_F 0xBB
    CHECK_HL 0x5555

    CASE 42                 ; INC IYL and DEC IYH
    ld iy,0x007F
    WITH_AF 0x00 0x00
    db 0xFD, 0x2C           ; INC IYL
    CHECK_IY 0x0080
    CHECK_F 0x94
    ld iy,0x0100
    WITH_AF 0x00 0x00
    db 0xFD, 0x25           ; DEC IYH
    CHECK_IY 0x0000
    CHECK_F 0x42

    CASE 43                 ; loads from IXH and IXL
    ld ix,0xABCD
    ld b,ixh
    ld c,ixl
    ld d,ixl
    ld e,ixh
    db 0xDD, 0x7C           ; LD A,IXH
    CHECK_BC 0xABCD
    CHECK_DE 0xCDAB
    CHECK_A 0xAB
    db 0xDD, 0x7D           ; LD A,IXL
    CHECK_A 0xCD
    ld ix,0x1234
    ld b,ixl
    ld c,ixh
    ld d,ixh
    ld e,ixl
    CHECK_BC 0x3412
    CHECK_DE 0x1234

    CASE 44                 ; loads into IXH and IXL
    ld ix,0
    ld bc,0x1122
    ld de,0x3344
    ld a,0x55
    ld ixh,b
    ld ixl,c
    CHECK_IX 0x1122
    ld ixh,d
    ld ixl,e
    CHECK_IX 0x3344
    ld ixh,a
    CHECK_IX 0x5544
    ld ixl,a
    CHECK_IX 0x5555
    ld ixh,c
    ld ixl,b
    CHECK_IX 0x2211
    ld ixh,e
    ld ixl,d
    CHECK_IX 0x4433

    CASE 45                 ; IXH from IXL and back, and each onto itself
    ld ix,0x12AB
    ld ixh,ixl
    CHECK_IX 0xABAB
    ld ix,0x12AB
    ld ixl,ixh
    CHECK_IX 0x1212
    ld ix,0x12AB
    ld ixh,ixh
    ld ixl,ixl
    CHECK_IX 0x12AB

    CASE 46                 ; the same loads on IY
    ld iy,0x9876
    ld b,iyh
    ld c,iyl
    CHECK_BC 0x9876
    ld de,0x1357
    ld iyh,e
    ld iyl,d
    CHECK_IY 0x5713
    ld a,0x24
    ld iyl,a
    CHECK_IY 0x5724
    db 0xFD, 0x7C           ; LD A,IYH
    CHECK_A 0x57
    ld iyh,iyl
    CHECK_IY 0x2424
    ld iy,0x1234
    ld iyl,iyh
    CHECK_IY 0x1212

    CASE 47                 ; arithmetic and logic with the halves
    ld ix,0x01FF
    WITH_AF 0x7F 0x00
    db 0xDD, 0x84           ; ADD A,IXH
    CHECK_AF 0x80 0x94
    WITH_AF 0x00 0x01
    db 0xDD, 0x8D           ; ADC A,IXL
    CHECK_AF 0x00 0x51
    WITH_AF 0x80 0x00
    db 0xDD, 0x94           ; SUB IXH
    CHECK_AF 0x7F 0x3E
    ld ix,0x0F00
    WITH_AF 0x00 0x01
    db 0xDD, 0x9D           ; SBC A,IXL
    CHECK_AF 0xFF 0xBB
    WITH_AF 0xF0 0x00
    db 0xDD, 0xA4           ; AND IXH
    CHECK_AF 0x00 0x54
    ld ix,0x00FF
    WITH_AF 0x0F 0x00
    db 0xDD, 0xAD           ; XOR IXL
    CHECK_AF 0xF0 0xA4
    WITH_AF 0x00 0x00
    db 0xDD, 0xB4           ; OR IXH
    CHECK_AF 0x00 0x44
    ld ix,0x0020
    WITH_AF 0x10 0x00
    db 0xDD, 0xBD           ; CP IXL
    CHECK_AF 0x10 0xA3

    CASE 48
    ld iy,0x0180
    WITH_AF 0x80 0x00
    db 0xFD, 0x85           ; ADD A,IYL
    CHECK_AF 0x00 0x45
    WITH_AF 0xFF 0x01
    db 0xFD, 0x8C           ; ADC A,IYH
    CHECK_AF 0x01 0x11
    WITH_AF 0x00 0x00
    db 0xFD, 0x95           ; SUB IYL
    CHECK_AF 0x80 0x87
    WITH_AF 0x02 0x01
    db 0xFD, 0x9C           ; SBC A,IYH
    CHECK_AF 0x00 0x42
    WITH_AF 0xFF 0x00
    db 0xFD, 0xA5           ; AND IYL
    CHECK_AF 0x80 0x90
    WITH_AF 0x81 0x00
    db 0xFD, 0xAC           ; XOR IYH
    CHECK_AF 0x80 0x80
    WITH_AF 0x01 0x00
    db 0xFD, 0xB5           ; OR IYL
    CHECK_AF 0x81 0x84
    WITH_AF 0x80 0x00
    db 0xFD, 0xBD           ; CP IYL
    CHECK_AF 0x80 0x42

; ---- prefixes on instructions that do not use HL
    CASE 50                 ; DD 01: LD BC,nn with IX untouched
    ld ix,0x7777
    db 0xDD
    ld bc,0x1234
    CHECK_BC 0x1234
    CHECK_IX 0x7777

    CASE 51                 ; FD 3C: INC A
    WITH_AF 0x41 0x00
    db 0xFD
    inc a
    CHECK_AF 0x42 0x00

    CASE 52                 ; DD EB: EX DE,HL still exchanges HL
    ld ix,0x1111
    ld de,0x2222
    ld hl,0x3333
    db 0xDD
    ex de,hl
    CHECK_DE 0x3333
    CHECK_HL 0x2222
    CHECK_IX 0x1111

    CASE 53                 ; FD D9: EXX still exchanges HL
    ld iy,0x4444
    ld hl,0x5555
    exx
    ld hl,0x6666
    db 0xFD
    exx
    CHECK_HL 0x5555
    CHECK_IY 0x4444
    exx
    CHECK_HL 0x6666
    exx

    CASE 54                 ; a second prefix replaces the first
    ld ix,0
    ld iy,0
    db 0xDD
    ld ix,0x4321            ; DD DD 21
    CHECK_IX 0x4321
    db 0xFD
    ld ix,0x1111            ; FD DD 21
    CHECK_IX 0x1111
    CHECK_IY 0
    db 0xDD
    ld iy,0x2222            ; DD FD 21
    CHECK_IY 0x2222
    CHECK_IX 0x1111

    CASE 60                 ; DD ED 44: NEG
    WITH_AF 0x10 0x01
    db 0xDD, 0xED, 0x44
    CHECK_AF 0xF0 0xA3

    CASE 61                 ; FD ED 4B nn: LD BC,(nn)
    ld hl,0x0708
    ld (0x8100),hl
    ld bc,0
    db 0xFD, 0xED, 0x4B, 0x00, 0x81
    CHECK_BC 0x0708

    CHECK_DONE

    include "z80_check_lib.inc"
