; z80_stack_jumps: stack, exchanges, jumps, calls, returns and restarts.
;
; PUSH and POP (POP AF loads all of F), EX AF,AF', EXX, EX DE,HL, EX (SP),HL,
; LD SP,HL; JP, JP (HL), JR with its extreme displacements, DJNZ; JP cc,
; CALL cc and RET cc on all eight conditions and JR cc on its four, each taken
; and not taken; CALL's return address; RST to all eight restart addresses.
; None of them changes F.
; A correct CPU reports no mismatch and ends with CHK_PASS (z80_check.inc).

    include "z80_check.inc"

WORDS:     equ 0x8000
SAVED_SP:  equ 0x8010
rst_seen:  equ 0x8020       ; restart address of the last RST handler run
rst0_armed: equ 0x8021      ; 1 while an RST 0 is expected at 0x0000

    org 0x0000
    jp boot                 ; 0x0000: program start, or RST 0 when armed
    ds 0x0008 - $
    push af                 ; 0x0008
    ld a,0x08
    jp rst_common
    ds 0x0010 - $
    push af
    ld a,0x10
    jp rst_common
    ds 0x0018 - $
    push af
    ld a,0x18
    jp rst_common
    ds 0x0020 - $
    push af
    ld a,0x20
    jp rst_common
    ds 0x0028 - $
    push af
    ld a,0x28
    jp rst_common
    ds 0x0030 - $
    push af
    ld a,0x30
    jp rst_common
    ds 0x0038 - $
    push af                 ; 0x0038; also what a stray 0xFF filler byte runs
    ld a,0x38
    jp rst_common

boot:
    push af
    ld a,(rst0_armed)
    or a
    jr nz,boot_rst0
    pop af
    jp main
boot_rst0:
    xor a
    ld (rst0_armed),a
    jp rst_common           ; A = 0x00: the restart address

rst_common:
    ld (rst_seen),a
    pop af
    ret

; One conditional jump, call or return: F = p_f, the condition p_cc holds
; when p_taken is 1. IX counts the arrivals at the target (0 or 1).
BRANCH_JP:	macro p_n p_cc p_f p_taken
    CASE p_n
    ld ix,0
    push hl
    ld hl,p_f
    push hl
    pop af
    pop hl
    jp p_cc,.target
    jr .after
.target:	inc ix
.after:	CHECK_IX p_taken
    CHECK_F_ALL p_f
    CHECK_SP CHK_STACK
    endm

BRANCH_JR:	macro p_n p_cc p_f p_taken
    CASE p_n
    ld ix,0
    push hl
    ld hl,p_f
    push hl
    pop af
    pop hl
    jr p_cc,.target
    jr .after
.target:	inc ix
.after:	CHECK_IX p_taken
    CHECK_F_ALL p_f
    CHECK_SP CHK_STACK
    endm

BRANCH_CALL:	macro p_n p_cc p_f p_taken
    CASE p_n
    ld ix,0
    push hl
    ld hl,p_f
    push hl
    pop af
    pop hl
    call p_cc,.target
    jr .after
.target:	inc ix
    ret
.after:	CHECK_IX p_taken
    CHECK_F_ALL p_f
    CHECK_SP CHK_STACK
    endm

BRANCH_RET:	macro p_n p_cc p_f p_taken
    CASE p_n
    ld ix,0
    push hl
    ld hl,p_f
    push hl
    pop af
    pop hl
    call .sub
    inc ix
    jr .after
.sub:	ret p_cc
    pop hl
.after:	CHECK_IX p_taken
    CHECK_F_ALL p_f
    CHECK_SP CHK_STACK
    endm

main:
    CHECK_START
    ld a,0xFF
    ld (rst_seen),a
    xor a
    ld (rst0_armed),a

; ---- PUSH, POP and the exchanges
    CASE 1                  ; PUSH stores high byte above low byte
    ld bc,0x1234
    push bc
    CHECK_SP CHK_STACK-2
    CHECK_MEMW CHK_STACK-2 0x1234
    pop de
    CHECK_DE 0x1234
    CHECK_SP CHK_STACK
    ld hl,0x5678
    push hl
    pop bc
    CHECK_BC 0x5678
    ld de,0x9ABC
    push de
    pop hl
    CHECK_HL 0x9ABC

    CASE 2                  ; PUSH AF
    WITH_AF 0x12 0xD7
    push af
    pop bc
    CHECK_BC 0x12D7

    CASE 3                  ; POP AF loads every bit of F
    ld bc,0x34FF
    push bc
    pop af
    CHECK_A 0x34
    CHECK_F_ALL 0xFF
    ld bc,0x0028
    push bc
    pop af
    CHECK_A 0x00
    CHECK_F_ALL 0x28

    CASE 4                  ; EX AF,AF'
    WITH_AF 0x12 0x34
    ex af,af'
    WITH_AF 0x56 0x78
    ex af,af'
    CHECK_A 0x12
    CHECK_F_ALL 0x34
    ex af,af'
    CHECK_A 0x56
    CHECK_F_ALL 0x78

    CASE 5                  ; EXX swaps BC, DE and HL only
    ld bc,0x1111
    ld de,0x2222
    ld hl,0x3333
    exx
    ld bc,0x4444
    ld de,0x5555
    ld hl,0x6666
    ld ix,0x7777
    WITH_AF 0x88 0x99
    exx
    CHECK_BC 0x1111
    CHECK_DE 0x2222
    CHECK_HL 0x3333
    CHECK_IX 0x7777
    CHECK_A 0x88
    CHECK_F_ALL 0x99
    exx
    CHECK_BC 0x4444
    CHECK_DE 0x5555
    CHECK_HL 0x6666
    exx

    CASE 6                  ; EX DE,HL
    ld de,0x1234
    ld hl,0x5678
    ex de,hl
    CHECK_DE 0x5678
    CHECK_HL 0x1234

    CASE 7                  ; EX (SP),HL
    ld bc,0x1234
    push bc
    ld hl,0xABCD
    ex (sp),hl
    CHECK_HL 0x1234
    CHECK_MEMW CHK_STACK-2 0xABCD
    pop de
    CHECK_DE 0xABCD

    CASE 8                  ; LD SP,HL
    ld (SAVED_SP),sp
    ld hl,0x8800
    ld sp,hl
    CHECK_SP 0x8800
    ld sp,(SAVED_SP)

; ---- unconditional jumps
    CASE 9
    jp jp_target
    NOT_REACHED
jp_target:
    ld hl,jp_hl_target
    jp (hl)
    NOT_REACHED
jp_hl_target:
    CHECK_HL jp_hl_target

    CASE 10                 ; JR +127 over filler that would run RST 38
    jr jr_far
    ds 127, 0xFF
jr_far:
    jp jr_back_start
jr_back_target:             ; JR -128 lands here
    jp jr_back_done
    ds 123, 0xFF
jr_back_jr:
    jr jr_back_target
jr_back_start:
    jr jr_back_jr
jr_back_done:
    ld a,(rst_seen)
    CHECK_A 0xFF
    CHECK_SP CHK_STACK

; ---- conditional jumps, calls and returns
;              case cc  F     taken
    BRANCH_JP  20   nz  0xBF  1
    BRANCH_JP  21   nz  0x40  0
    BRANCH_JP  22   z   0x40  1
    BRANCH_JP  23   z   0xBF  0
    BRANCH_JP  24   nc  0xFE  1
    BRANCH_JP  25   nc  0x01  0
    BRANCH_JP  26   c   0x01  1
    BRANCH_JP  27   c   0xFE  0
    BRANCH_JP  28   po  0xFB  1
    BRANCH_JP  29   po  0x04  0
    BRANCH_JP  30   pe  0x04  1
    BRANCH_JP  31   pe  0xFB  0
    BRANCH_JP  32   p   0x7F  1
    BRANCH_JP  33   p   0x80  0
    BRANCH_JP  34   m   0x80  1
    BRANCH_JP  35   m   0x7F  0

    BRANCH_JR  40   nz  0xBF  1
    BRANCH_JR  41   nz  0x40  0
    BRANCH_JR  42   z   0x40  1
    BRANCH_JR  43   z   0xBF  0
    BRANCH_JR  44   nc  0xFE  1
    BRANCH_JR  45   nc  0x01  0
    BRANCH_JR  46   c   0x01  1
    BRANCH_JR  47   c   0xFE  0

    BRANCH_CALL 50  nz  0xBF  1
    BRANCH_CALL 51  nz  0x40  0
    BRANCH_CALL 52  z   0x40  1
    BRANCH_CALL 53  z   0xBF  0
    BRANCH_CALL 54  nc  0xFE  1
    BRANCH_CALL 55  nc  0x01  0
    BRANCH_CALL 56  c   0x01  1
    BRANCH_CALL 57  c   0xFE  0
    BRANCH_CALL 58  po  0xFB  1
    BRANCH_CALL 59  po  0x04  0
    BRANCH_CALL 60  pe  0x04  1
    BRANCH_CALL 61  pe  0xFB  0
    BRANCH_CALL 62  p   0x7F  1
    BRANCH_CALL 63  p   0x80  0
    BRANCH_CALL 64  m   0x80  1
    BRANCH_CALL 65  m   0x7F  0

    BRANCH_RET 70   nz  0xBF  1
    BRANCH_RET 71   nz  0x40  0
    BRANCH_RET 72   z   0x40  1
    BRANCH_RET 73   z   0xBF  0
    BRANCH_RET 74   nc  0xFE  1
    BRANCH_RET 75   nc  0x01  0
    BRANCH_RET 76   c   0x01  1
    BRANCH_RET 77   c   0xFE  0
    BRANCH_RET 78   po  0xFB  1
    BRANCH_RET 79   po  0x04  0
    BRANCH_RET 80   pe  0x04  1
    BRANCH_RET 81   pe  0xFB  0
    BRANCH_RET 82   p   0x7F  1
    BRANCH_RET 83   p   0x80  0
    BRANCH_RET 84   m   0x80  1
    BRANCH_RET 85   m   0x7F  0

; ---- CALL pushes the address after itself
    CASE 90
    call return_address
call_returns_here:
    CHECK_HL call_returns_here
    CHECK_SP CHK_STACK

; ---- DJNZ
    CASE 91                 ; three turns; F untouched, Z not set at B = 0
    ld bc,0x0300
    ld hl,0
    WITH_AF 0x00 0x00
djnz_three:
    inc hl
    djnz djnz_three
    CHECK_HL 3
    CHECK_BC 0x0000
    CHECK_F_ALL 0x00

    CASE 92                 ; B = 0 means 256 turns
    ld bc,0x0000
    ld hl,0
    WITH_AF 0x00 0xFF
djnz_256:
    inc hl
    djnz djnz_256
    CHECK_HL 256
    CHECK_F_ALL 0xFF

    CASE 93                 ; B = 1 falls through
    ld bc,0x0100
    ld ix,0
    djnz djnz_taken
    jr djnz_after
djnz_taken:
    inc ix
djnz_after:
    CHECK_IX 0
    CHECK_BC 0x0000

; ---- RST
    CASE 100
    ld bc,0x1234
    WITH_AF 0x56 0x78
    rst 0x08
    CHECK_A 0x56
    CHECK_F_ALL 0x78
    CHECK_SP CHK_STACK
    ld a,(rst_seen)
    CHECK_A 0x08
    rst 0x10
    ld a,(rst_seen)
    CHECK_A 0x10
    rst 0x18
    ld a,(rst_seen)
    CHECK_A 0x18
    rst 0x20
    ld a,(rst_seen)
    CHECK_A 0x20
    rst 0x28
    ld a,(rst_seen)
    CHECK_A 0x28
    rst 0x30
    ld a,(rst_seen)
    CHECK_A 0x30
    rst 0x38
    ld a,(rst_seen)
    CHECK_A 0x38
    ld a,1
    ld (rst0_armed),a
    rst 0x00
    ld a,(rst_seen)
    CHECK_A 0x00
    CHECK_SP CHK_STACK
    CHECK_BC 0x1234

    CHECK_DONE

; HL = the address this was called from (the caller's return address).
return_address:
    pop hl
    push hl
    ret

    include "z80_check_lib.inc"
