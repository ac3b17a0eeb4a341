; z80_alu16: 16-bit arithmetic without the ED prefix.
;
; ADD HL,BC/DE/HL/SP: H is the carry out of bit 11, C the carry out of bit 15,
; N is cleared, and S, Z, P/V and bits 5 and 3 are kept. INC rr and DEC rr
; wrap modulo 65536 and leave F alone. (ADC HL and SBC HL are in
; z80_ed_misc, the index-register forms in z80_index.)
; A correct CPU reports no mismatch and ends with CHK_PASS (z80_check.inc).

    include "z80_check.inc"

SAVED_SP: equ 0x8000

    org 0x0000
    jp main

main:
    CHECK_START

    CASE 1                  ; carry out of bit 11 only; the kept flags stay set
    ld hl,0x0FFF
    ld bc,0x0001
    WITH_AF 0x00 0xFF
    add hl,bc
    CHECK_HL 0x1000
    CHECK_F 0xD4

    CASE 2                  ; both carries; Z stays clear although HL is 0
    ld hl,0xFFFF
    ld de,0x0001
    WITH_AF 0x00 0x00
    add hl,de
    CHECK_HL 0x0000
    CHECK_F 0x11

    CASE 3                  ; ADD HL,HL doubles; N cleared
    ld hl,0x8000
    WITH_AF 0x00 0x02
    add hl,hl
    CHECK_HL 0x0000
    CHECK_F 0x01

    CASE 4
    ld hl,0x7FFF
    ld bc,0x7FFF
    WITH_AF 0x00 0x01
    add hl,bc
    CHECK_HL 0xFFFE
    CHECK_F 0x38
    CHECK_BC 0x7FFF

    CASE 5                  ; ADD HL,SP
    ld (SAVED_SP),sp
    ld sp,0x4321
    ld hl,0x1234
    WITH_AF 0x00 0x42
    add hl,sp
    ld sp,(SAVED_SP)
    CHECK_HL 0x5555
    CHECK_F 0x40

    CASE 6                  ; S, Z and P/V are kept, not computed
    ld hl,0x0001
    ld de,0x0001
    WITH_AF 0x00 0xC4
    add hl,de
    CHECK_HL 0x0002
    CHECK_F 0xC4

; ---- INC rr and DEC rr: no flag changes
    CASE 10
    ld bc,0xFFFF
    WITH_AF 0x00 0x00
    inc bc
    CHECK_BC 0x0000
    CHECK_F_ALL 0x00

    CASE 11
    ld de,0x00FF
    WITH_AF 0x00 0xFF
    inc de
    CHECK_DE 0x0100
    CHECK_F_ALL 0xFF

    CASE 12
    ld hl,0x7FFF
    WITH_AF 0x00 0x00
    inc hl
    CHECK_HL 0x8000
    CHECK_F_ALL 0x00

    CASE 13
    ld bc,0x0000
    WITH_AF 0x00 0xD7
    dec bc
    CHECK_BC 0xFFFF
    CHECK_F_ALL 0xD7

    CASE 14
    ld de,0x0100
    WITH_AF 0x00 0x00
    dec de
    CHECK_DE 0x00FF
    CHECK_F_ALL 0x00

    CASE 15
    ld hl,0x0001
    WITH_AF 0x00 0x01
    dec hl
    CHECK_HL 0x0000
    CHECK_F_ALL 0x01

    CASE 16                 ; INC SP and DEC SP
    ld (SAVED_SP),sp
    ld sp,0xFFFF
    WITH_AF 0x00 0x00
    inc sp
    ld hl,0
    add hl,sp
    ld sp,(SAVED_SP)
    CHECK_HL 0x0000
    ld (SAVED_SP),sp
    ld sp,0x0000
    WITH_AF 0x00 0xFF
    dec sp
    CHECK_F_ALL 0xFF
    ld hl,0
    add hl,sp
    ld sp,(SAVED_SP)
    CHECK_HL 0xFFFF

    CHECK_DONE

    include "z80_check_lib.inc"
