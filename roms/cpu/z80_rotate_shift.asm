; z80_rotate_shift: the accumulator rotates and the CB rotates and shifts.
;
; RLCA, RRCA, RLA and RRA change only H (0), N (0) and C (the bit shifted
; out): S, Z, P/V and bits 5 and 3 are kept. The CB forms RLC, RRC, RL, RR,
; SLA, SRA, SLL (undocumented, shifts a 1 into bit 0) and SRL on every
; register and (HL) set S, Z and P/V from the result, clear H, N and bits 5
; and 3, and put the bit shifted out into C.
; A correct CPU reports no mismatch and ends with CHK_PASS (z80_check.inc).

    include "z80_check.inc"

MEM: equ 0x8000

    org 0x0000
    jp main

main:
    CHECK_START

; ---- accumulator rotates
    CASE 1                  ; RLCA: bit 7 to C and bit 0; the kept flags stay
    WITH_AF 0x80 0xFF
    rlca
    CHECK_AF 0x01 0xC5

    CASE 2
    WITH_AF 0x01 0x00
    rrca
    CHECK_AF 0x80 0x01

    CASE 3                  ; RLA: old C into bit 0; Z is not computed
    WITH_AF 0x80 0x00
    rla
    CHECK_AF 0x00 0x01

    CASE 4
    WITH_AF 0x01 0x01
    rla
    CHECK_AF 0x03 0x00

    CASE 5
    WITH_AF 0x01 0x00
    rra
    CHECK_AF 0x00 0x01

    CASE 6                  ; RRA: old C into bit 7; S, Z, P/V kept
    WITH_AF 0x80 0xC5
    rra
    CHECK_AF 0xC0 0xC4

    CASE 7
    WITH_AF 0x81 0x00
    rlca
    CHECK_AF 0x03 0x01

; ---- CB rotates and shifts on registers
    CASE 10                 ; RLC B
    ld bc,0x8000
    WITH_AF 0x00 0xFE
    rlc b
    CHECK_BC 0x0100
    CHECK_F 0x01

    CASE 11                 ; RLC C of zero: Z and P
    ld bc,0x0000
    WITH_AF 0x00 0xFF
    rlc c
    CHECK_BC 0x0000
    CHECK_F 0x44

    CASE 12                 ; RRC D
    ld de,0x0100
    WITH_AF 0x00 0x00
    rrc d
    CHECK_DE 0x8000
    CHECK_F 0x81

    CASE 13                 ; RL E: carry in and out
    ld de,0x0080
    WITH_AF 0x00 0x01
    rl e
    CHECK_DE 0x0001
    CHECK_F 0x01

    CASE 14                 ; RL H
    ld hl,0x4000
    WITH_AF 0x00 0x00
    rl h
    CHECK_HL 0x8000
    CHECK_F 0x80

    CASE 15                 ; RR L
    ld hl,0x0001
    WITH_AF 0x00 0x00
    rr l
    CHECK_HL 0x0000
    CHECK_F 0x45

    CASE 16                 ; RR A
    WITH_AF 0x02 0x01
    rr a
    CHECK_AF 0x81 0x84

    CASE 17                 ; SLA B
    ld bc,0x8100
    WITH_AF 0x00 0x00
    sla b
    CHECK_BC 0x0200
    CHECK_F 0x01

    CASE 18                 ; SLA A
    WITH_AF 0x40 0x01
    sla a
    CHECK_AF 0x80 0x80

    CASE 19                 ; SRA C keeps the sign
    ld bc,0x0081
    WITH_AF 0x00 0x00
    sra c
    CHECK_BC 0x00C0
    CHECK_F 0x85

    CASE 20                 ; SRA D
    ld de,0x0100
    WITH_AF 0x00 0x00
    sra d
    CHECK_DE 0x0000
    CHECK_F 0x45

    CASE 21                 ; SLL B: shifts a 1 into bit 0
    ld bc,0x8000
    WITH_AF 0x00 0x00
    sli b
    CHECK_BC 0x0100
    CHECK_F 0x01

    CASE 22                 ; SLL E
    ld de,0x0001
    WITH_AF 0x00 0x01
    sli e
    CHECK_DE 0x0003
    CHECK_F 0x04

    CASE 23                 ; SRL H
    ld hl,0x8100
    WITH_AF 0x00 0x00
    srl h
    CHECK_HL 0x4000
    CHECK_F 0x01

    CASE 24                 ; SRL L
    ld hl,0x0001
    WITH_AF 0x00 0x00
    srl l
    CHECK_HL 0x0000
    CHECK_F 0x45

    CASE 25                 ; RRC E
    ld de,0x0002
    WITH_AF 0x00 0x01
    rrc e
    CHECK_DE 0x0001
    CHECK_F 0x00

    CASE 26                 ; RLC A
    WITH_AF 0x7F 0x00
    rlc a
    CHECK_AF 0xFE 0xA8

    CASE 27                 ; SRA A of 0xFF stays 0xFF
    WITH_AF 0xFF 0x00
    sra a
    CHECK_AF 0xFF 0xAD

    CASE 28                 ; SRL A
    WITH_AF 0xFF 0x00
    srl a
    CHECK_AF 0x7F 0x29

    CASE 29                 ; SLL A
    WITH_AF 0x40 0x00
    sli a
    CHECK_AF 0x81 0x84

    CASE 30                 ; RR H
    ld hl,0x0100
    WITH_AF 0x00 0x01
    rr h
    CHECK_HL 0x8000
    CHECK_F 0x81

    CASE 31                 ; RL L
    ld hl,0x0080
    WITH_AF 0x00 0x00
    rl l
    CHECK_HL 0x0000
    CHECK_F 0x45

    CASE 32                 ; SLA D
    ld de,0x0100
    WITH_AF 0x00 0x00
    sla d
    CHECK_DE 0x0200
    CHECK_F 0x00

    CASE 33                 ; SRL C
    ld bc,0x0002
    WITH_AF 0x00 0x00
    srl c
    CHECK_BC 0x0001
    CHECK_F 0x00

; ---- CB rotates and shifts on (HL): read, shift, write back
    CASE 40                 ; RLC (HL)
    ld hl,MEM
    ld (hl),0x81
    WITH_AF 0x00 0x00
    rlc (hl)
    CHECK_MEM MEM 0x03
    CHECK_F 0x05

    CASE 41                 ; RRC (HL)
    ld hl,MEM
    ld (hl),0x01
    WITH_AF 0x00 0x00
    rrc (hl)
    CHECK_MEM MEM 0x80
    CHECK_F 0x81

    CASE 42                 ; RL (HL)
    ld hl,MEM
    ld (hl),0x80
    WITH_AF 0x00 0x00
    rl (hl)
    CHECK_MEM MEM 0x00
    CHECK_F 0x45

    CASE 43                 ; RR (HL)
    ld hl,MEM
    ld (hl),0x00
    WITH_AF 0x00 0x01
    rr (hl)
    CHECK_MEM MEM 0x80
    CHECK_F 0x80

    CASE 44                 ; SLA (HL)
    ld hl,MEM
    ld (hl),0xC0
    WITH_AF 0x00 0x00
    sla (hl)
    CHECK_MEM MEM 0x80
    CHECK_F 0x81

    CASE 45                 ; SRA (HL)
    ld hl,MEM
    ld (hl),0x80
    WITH_AF 0x00 0x00
    sra (hl)
    CHECK_MEM MEM 0xC0
    CHECK_F 0x84

    CASE 46                 ; SLL (HL)
    ld hl,MEM
    ld (hl),0xFF
    WITH_AF 0x00 0x00
    sli (hl)
    CHECK_MEM MEM 0xFF
    CHECK_F 0xAD

    CASE 47                 ; SRL (HL)
    ld hl,MEM
    ld (hl),0x80
    WITH_AF 0x00 0x01
    srl (hl)
    CHECK_MEM MEM 0x40
    CHECK_F 0x00
    CHECK_HL MEM

    CHECK_DONE

    include "z80_check_lib.inc"
