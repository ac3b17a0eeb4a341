; z80_daa: decimal adjust after addition and subtraction.
;
; DAA corrects A by 0x06 when H is set or the low nibble is above 9, and by
; 0x60 (setting C) when C is set or A is above 0x99; it subtracts the
; correction when N is set. H becomes "low nibble above 9" after an addition
; and "H was set and the low nibble is below 6" after a subtraction, N is
; kept, S, Z and P come from the new A and bits 5 and 3 are copied from it,
; as on the Zilog part, so F is compared in full.
; A correct CPU reports no mismatch and ends with CHK_PASS (z80_check.inc).

    include "z80_check.inc"

    org 0x0000
    jp main

; A DAA case: A and F before, A and F after.
; (z80asm substitutes one macro argument per line, hence the long form.)
ADJUST:	macro p_n p_ain p_fin p_aout p_fout
    CASE p_n
    push hl
    ld h,p_ain
    ld l,p_fin
    push hl
    pop af
    pop hl
    daa
    CHECK_A p_aout
    CHECK_F_ALL p_fout
    endm

main:
    CHECK_START

;            case  A     F     new A new F
    ADJUST 1     0x3C  0x00  0x42  0x14   ; low nibble above 9
    ADJUST 2     0x9A  0x00  0x00  0x55   ; both nibbles above 9: wraps to 0
    ADJUST 3     0x00  0x01  0x60  0x25   ; carry in: +0x60, bit 5 copied
    ADJUST 4     0x09  0x10  0x0F  0x0C   ; half carry in: +0x06
    ADJUST 5     0xA0  0x00  0x00  0x45   ; high nibble above 9 only
    ADJUST 6     0x99  0x00  0x99  0x8C   ; already decimal
    ADJUST 7     0x66  0x11  0xCC  0x8D   ; H and C in: +0x66
    ADJUST 8     0x0F  0x12  0x09  0x0E   ; after SUB with half borrow
    ADJUST 9     0x94  0x03  0x34  0x23   ; after SUB with borrow: -0x60
    ADJUST 10    0x05  0x12  0xFF  0xBE   ; H stays set below 6 after SUB
    ADJUST 11    0xFF  0x02  0x99  0x8F   ; N with A above 0x99: -0x66, C set

    CASE 12                 ; 15 + 27 = 42 in decimal
    WITH_AF 0x15 0x00
    add a,0x27
    daa
    CHECK_A 0x42
    CHECK_F_ALL 0x14

    CASE 13                 ; 42 - 15 = 27 in decimal
    WITH_AF 0x42 0x00
    sub 0x15
    daa
    CHECK_A 0x27
    CHECK_F_ALL 0x26

    CASE 14                 ; 99 + 1 = 100: A = 00 and carry
    WITH_AF 0x99 0x00
    add a,0x01
    daa
    CHECK_A 0x00
    CHECK_F_ALL 0x55

    CHECK_DONE

    include "z80_check_lib.inc"
