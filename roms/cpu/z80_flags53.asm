; z80_flags53: the undocumented flags, family by family, over many operands.
;
; Each group runs its instructions from every A (0-255) with several other
; operands and flags before, and folds every F that comes out into a
; CRC-16; the group's sum is checked against the one a Z80 gives. Most groups are about bits 5 and 3:
; the 8-bit arithmetic (from the result, CP from its operand), INC and DEC,
; the rotates and shifts, the accumulator rotates, DAA, CPL, SCF, CCF and
; NEG (from A), the 16-bit arithmetic (from the result's high byte), BIT
; (from the byte tested; S for bit 7 and Z copied into P/V), the block
; transfers, searches and I/O (from the byte moved or compared plus A, and
; the I/O forms' H, C and P/V), IN r,(C), and the DDCB forms that also copy
; their result into a register. Two groups show memptr, the internal
; address register, through BIT n,(HL) after the instructions that set it
; from A or from a register pair, and BIT n,(IX+d) takes bits 5 and 3 from
; the address IX+d itself.
;
; The instruction under test runs from STUB, with A the outer value, F the
; outer value XOR the inner one, B and the byte at (HL) the inner value, C
; a port (0x40-0x7F, from the inner value), DE = SCRATCH2, HL = IX = IY =
; SCRATCH; a stub may begin with loads that spread A into other registers.
; The sums are those z80ex gives, an independent core that follows the
; documentation of the Z80's undocumented behaviour; the suite runs this
; program on it too. A core that only follows the documented flags (mode
; port 1) stops at once; this emulator and a reference core in mode 2 run
; every group.
; A correct CPU reports no mismatch and ends with CHK_PASS (z80_check.inc).

    include "z80_check.inc"

SCRATCH:     equ 0x8100    ; the (HL), (IX+d) and block source byte
SCRATCH2:    equ 0x8120    ; DE: where LDI and LDD write
STORE_AT:    equ 0x8130    ; where LD (nn),A writes
STUB:        equ 0x8200    ; the instruction under test, then RET
outer:       equ 0x8300    ; A, 0-255
inner:       equ 0x8301    ; the value from the inner list
inner_left:  equ 0x8302
inner_at:    equ 0x8303    ; word: the next inner value
inner_list:  equ 0x8305    ; word: the inner list of the group
sum:         equ 0x8307    ; word: the folded flags
SPARE_PORT:  equ 0x60      ; a port nobody watches

    org 0x0000
    jp main

; Starts group p_n with an empty sum.
GROUP:	macro p_n
    CASE p_n
    ld hl,0
    ld (sum),hl
    endm

; Runs the instruction at p_ins (length, bytes) over 256 A x 8 values.
WITH_8:	macro p_ins
    ld hl,p_ins
    ld de,values_8
    call group_run
    endm

; The same over 256 A x 2 values (A itself varies the flags before).
WITH_2:	macro p_ins
    ld hl,p_ins
    ld de,values_2
    call group_run
    endm

; Ends the group: the sum must be p_want.
SUM_IS:	macro p_want
    ld hl,(sum)
    CHECK_HL p_want
    endm

main:
    CHECK_START
    call chk_full_flags_only

    GROUP 1                 ; ADD ADC SUB SBC AND XOR OR CP with B
    WITH_8 ins_add
    WITH_8 ins_adc
    WITH_8 ins_sub
    WITH_8 ins_sbc
    WITH_8 ins_and
    WITH_8 ins_xor
    WITH_8 ins_or
    WITH_8 ins_cp
    SUM_IS 0xD75F

    GROUP 2                 ; INC A, DEC A, INC (HL), DEC (HL)
    WITH_2 ins_inc_a
    WITH_2 ins_dec_a
    WITH_8 ins_inc_m
    WITH_8 ins_dec_m
    SUM_IS 0xD14E

    GROUP 3                 ; RLC RRC RL RR SLA SRA SLL SRL on A
    WITH_2 ins_rlc
    WITH_2 ins_rrc
    WITH_2 ins_rl
    WITH_2 ins_rr
    WITH_2 ins_sla
    WITH_2 ins_sra
    WITH_2 ins_sll
    WITH_2 ins_srl
    SUM_IS 0xB1ED

    GROUP 4                 ; RLCA RRCA RLA RRA
    WITH_2 ins_rlca
    WITH_2 ins_rrca
    WITH_2 ins_rla
    WITH_2 ins_rra
    SUM_IS 0xF11A

    GROUP 5                 ; DAA CPL SCF CCF NEG
    WITH_8 ins_daa
    WITH_2 ins_cpl
    WITH_2 ins_scf
    WITH_2 ins_ccf
    WITH_2 ins_neg
    SUM_IS 0xCA63

    GROUP 6                 ; BIT 0-7 of A
    WITH_2 ins_bit0
    WITH_2 ins_bit1
    WITH_2 ins_bit2
    WITH_2 ins_bit3
    WITH_2 ins_bit4
    WITH_2 ins_bit5
    WITH_2 ins_bit6
    WITH_2 ins_bit7
    SUM_IS 0xBC16

    GROUP 7                 ; ADD, ADC, SBC HL,DE and ADD IX,DE, A in the high bytes
    WITH_8 ins_add_hl
    WITH_8 ins_adc_hl
    WITH_8 ins_sbc_hl
    WITH_8 ins_add_ix
    SUM_IS 0xA3EB

    GROUP 8                 ; LDI LDD CPI CPD
    WITH_8 ins_ldi
    WITH_8 ins_ldd
    WITH_8 ins_cpi
    WITH_8 ins_cpd
    SUM_IS 0x9B31

    GROUP 9                 ; INI IND OUTI OUTD, IN A,(C), IN F,(C)
    WITH_8 ins_ini
    WITH_8 ins_ind
    WITH_8 ins_outi
    WITH_8 ins_outd
    WITH_8 ins_in_a_c
    WITH_8 ins_in_f_c
    SUM_IS 0xD82D

    GROUP 10                ; BIT n,(HL) after memptr comes from A or BC
    WITH_2 ins_mp_ld_a_bc
    WITH_2 ins_mp_add_hl
    WITH_2 ins_mp_in_a_n
    WITH_2 ins_mp_out_n_a
    WITH_2 ins_mp_ld_de_a
    WITH_2 ins_mp_ld_nn_a
    SUM_IS 0x537E

    GROUP 11                ; BIT n,(IX+d) and (IY+d) with A as IXH or IYH
    WITH_2 ins_bit_ix
    WITH_2 ins_bit_iy
    SUM_IS 0x5B15

    GROUP 12                ; DDCB forms that copy into a register
    WITH_8 ins_xcb_rlc_b
    WITH_8 ins_xcb_rr_a
    WITH_8 ins_xcb_srl_c
    SUM_IS 0x5644

    CHECK_DONE

; Ends the program at once unless F is compared in full (modes 0 and 2).
chk_full_flags_only:
    ld a,(chk_full_f)
    or a
    ret nz
    pop hl
    jp chk_done

; HL = the instruction (its length, then its bytes), DE = the inner list
; (its length, then the values): runs the instruction from every outer
; value with every inner value and folds each F into the sum.
group_run:
    ld c,(hl)
    inc hl
    ld b,0
    push de
    ld de,STUB
    ldir
    ld a,0xC9               ; RET
    ld (de),a
    pop de
    ld (inner_list),de
    xor a
    ld (outer),a
.outer:
    ld hl,(inner_list)
    ld a,(hl)
    ld (inner_left),a
    inc hl
    ld (inner_at),hl
.inner:
    ld hl,(inner_at)
    ld a,(hl)
    inc hl
    ld (inner_at),hl
    ld (inner),a
    call group_step
    ld a,(inner_left)
    dec a
    ld (inner_left),a
    jr nz,.inner
    ld a,(outer)
    inc a
    ld (outer),a
    jr nz,.outer
    ret

; One run of the stub from the registers described at the top.
group_step:
    ld a,(inner)
    ld (SCRATCH),a
    ld b,a
    and 0x3F
    or 0x40
    ld c,a
    ld a,(outer)
    ld h,a
    ld a,(inner)
    xor h
    ld l,a
    push hl
    ld de,SCRATCH2
    ld hl,SCRATCH
    ld ix,SCRATCH
    ld iy,SCRATCH
    pop af
    call STUB
    push af
    pop hl
    ld a,l
; Folds A into the sum, a CRC-16 (CCITT polynomial 0x1021), a byte at a
; time: x = high byte XOR A, x ^= x >> 4, sum = (sum << 8) ^ (x << 12) ^
; (x << 5) ^ x.
fold:
    ld hl,(sum)
    xor h
    ld b,a
    rrca
    rrca
    rrca
    rrca
    and 0x0F
    xor b
    ld b,a                  ; x
    rlca
    rlca
    rlca
    rlca
    and 0xF0
    xor l
    ld h,a                  ; the old low byte ^ (x << 12)
    ld a,b
    rrca
    rrca
    rrca
    and 0x1F
    xor h
    ld h,a                  ; ... ^ the high byte of x << 5
    ld a,b
    rrca
    rrca
    rrca
    and 0xE0
    xor b
    ld l,a                  ; the low byte of x << 5, ^ x
    ld (sum),hl
    ret

; The inner values: length, then the values.
values_8:
    db 8, 0x00, 0x01, 0x0F, 0x28, 0x7F, 0x80, 0xD7, 0xFF
values_2:
    db 2, 0x00, 0x13

; The instructions under test: length, then the bytes.
ins_add:        db 1, 0x80              ; ADD A,B
ins_adc:        db 1, 0x88
ins_sub:        db 1, 0x90
ins_sbc:        db 1, 0x98
ins_and:        db 1, 0xA0
ins_xor:        db 1, 0xA8
ins_or:         db 1, 0xB0
ins_cp:         db 1, 0xB8
ins_inc_a:      db 1, 0x3C
ins_dec_a:      db 1, 0x3D
ins_inc_m:      db 1, 0x34              ; INC (HL)
ins_dec_m:      db 1, 0x35
ins_rlc:        db 2, 0xCB, 0x07
ins_rrc:        db 2, 0xCB, 0x0F
ins_rl:         db 2, 0xCB, 0x17
ins_rr:         db 2, 0xCB, 0x1F
ins_sla:        db 2, 0xCB, 0x27
ins_sra:        db 2, 0xCB, 0x2F
ins_sll:        db 2, 0xCB, 0x37
ins_srl:        db 2, 0xCB, 0x3F
ins_rlca:       db 1, 0x07
ins_rrca:       db 1, 0x0F
ins_rla:        db 1, 0x17
ins_rra:        db 1, 0x1F
ins_daa:        db 1, 0x27
ins_cpl:        db 1, 0x2F
ins_scf:        db 1, 0x37
ins_ccf:        db 1, 0x3F
ins_neg:        db 2, 0xED, 0x44
ins_bit0:       db 2, 0xCB, 0x47
ins_bit1:       db 2, 0xCB, 0x4F
ins_bit2:       db 2, 0xCB, 0x57
ins_bit3:       db 2, 0xCB, 0x5F
ins_bit4:       db 2, 0xCB, 0x67
ins_bit5:       db 2, 0xCB, 0x6F
ins_bit6:       db 2, 0xCB, 0x77
ins_bit7:       db 2, 0xCB, 0x7F
ins_add_hl:     db 3, 0x67, 0x50, 0x19              ; LD H,A; LD D,B; ADD HL,DE
ins_adc_hl:     db 4, 0x67, 0x50, 0xED, 0x5A        ; ... ADC HL,DE
ins_sbc_hl:     db 4, 0x67, 0x50, 0xED, 0x52        ; ... SBC HL,DE
ins_add_ix:     db 5, 0xDD, 0x67, 0x50, 0xDD, 0x19  ; LD IXH,A; LD D,B; ADD IX,DE
ins_ldi:        db 2, 0xED, 0xA0
ins_ldd:        db 2, 0xED, 0xA8
ins_cpi:        db 2, 0xED, 0xA1
ins_cpd:        db 2, 0xED, 0xA9
ins_ini:        db 2, 0xED, 0xA2
ins_ind:        db 2, 0xED, 0xAA
ins_outi:       db 2, 0xED, 0xA3
ins_outd:       db 2, 0xED, 0xAB
ins_in_a_c:     db 2, 0xED, 0x78
ins_in_f_c:     db 2, 0xED, 0x70
ins_mp_ld_a_bc: db 4, 0x47, 0x0A, 0xCB, 0x46        ; LD B,A; LD A,(BC); BIT 0,(HL)
ins_mp_add_hl:  db 7, 0x67, 0x19, 0x21, SCRATCH & 0xFF, SCRATCH >> 8, 0xCB, 0x4E
                                                    ; LD H,A; ADD HL,DE; LD HL,SCRATCH; BIT 1,(HL)
ins_mp_in_a_n:  db 4, 0xDB, SPARE_PORT, 0xCB, 0x56  ; IN A,(n); BIT 2,(HL)
ins_mp_out_n_a: db 4, 0xD3, SPARE_PORT, 0xCB, 0x5E  ; OUT (n),A; BIT 3,(HL)
ins_mp_ld_de_a: db 3, 0x12, 0xCB, 0x66              ; LD (DE),A; BIT 4,(HL)
ins_mp_ld_nn_a: db 5, 0x32, STORE_AT & 0xFF, STORE_AT >> 8, 0xCB, 0x6E
                                                    ; LD (nn),A; BIT 5,(HL)
ins_bit_ix:     db 6, 0xDD, 0x67, 0xDD, 0xCB, 0x05, 0x46  ; LD IXH,A; BIT 0,(IX+5)
ins_bit_iy:     db 6, 0xFD, 0x67, 0xFD, 0xCB, 0xFF, 0x7E  ; LD IYH,A; BIT 7,(IY-1)
ins_xcb_rlc_b:  db 4, 0xDD, 0xCB, 0x00, 0x00        ; RLC (IX+0) into B
ins_xcb_rr_a:   db 4, 0xFD, 0xCB, 0x00, 0x1F        ; RR (IY+0) into A
ins_xcb_srl_c:  db 4, 0xDD, 0xCB, 0x00, 0x39        ; SRL (IX+0) into C

    include "z80_check_lib.inc"
