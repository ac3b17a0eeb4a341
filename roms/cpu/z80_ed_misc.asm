; z80_ed_misc: the ED group apart from the block instructions.
;
; NEG; ADC HL,rr and SBC HL,rr (S from bit 15, H from bit 11/12, V 16-bit
; overflow, bits 5 and 3 cleared); LD (nn),rr and LD rr,(nn); RRD and RLD;
; LD I,A and LD A,I (P/V = interrupts enabled); IN r,(C), IN F,(C) and
; OUT (C),r with register C alone as the port; IN A,(n) and OUT (n),A; RETN
; and RETI; IM 1 and IM 2 with real interrupt requests; the ED opcodes that
; do nothing on every Z80 (ED ED among them); the undocumented duplicates of
; NEG, RETN and IM, which act as those, and ED 71, which puts out 0.
; After PROJECT_RULES: this emulator's own rules. RETN after a maskable
; interrupt restores the enable flag saved when it was taken, a request made
; while interrupts are disabled is forgotten, mode 0 jumps to the vector
; itself, and LD A,R counts cycles.
; A correct CPU reports no mismatch and ends with CHK_PASS (z80_check.inc).

    include "z80_check.inc"

WORDS:    equ 0x8000
MEM:      equ 0x8010
SAVED_SP: equ 0x8020
IM2_PAGE: equ 0x90          ; mode 2 table at 0x9000
irq_seen: equ 0x8030        ; which handler ran: 1, 2 or 3; 0 none
irq_f:    equ 0x8031        ; F after LD A,I inside the handler
irq_ret:  equ 0x8032        ; how the handler returns: 0 EI+RETI, 1 RETN, 2 RETI

    org 0x0000
    jp main

    ds 0x0030 - $
    jp irq_handler_3        ; 0x0030: mode 0 with vector 0x0030 lands here
    ds 0x0038 - $
    jp irq_handler_1        ; 0x0038: mode 1

main:
    CHECK_START
    di

; ---- NEG
    CASE 1
    WITH_AF 0x80 0x00
    neg
    CHECK_AF 0x80 0x87

    CASE 2
    WITH_AF 0x00 0xFF
    neg
    CHECK_AF 0x00 0x42

    CASE 3
    WITH_AF 0x01 0x00
    neg
    CHECK_AF 0xFF 0xBB

    CASE 4
    WITH_AF 0x10 0x00
    neg
    CHECK_AF 0xF0 0xA3

; ---- ADC HL,rr
    CASE 10
    ld hl,0x7FFF
    ld bc,0x0000
    WITH_AF 0x00 0x01
    adc hl,bc
    CHECK_HL 0x8000
    CHECK_F 0x94

    CASE 11
    ld hl,0xFFFF
    ld de,0x0000
    WITH_AF 0x00 0x01
    adc hl,de
    CHECK_HL 0x0000
    CHECK_F 0x51

    CASE 12
    ld hl,0x8000
    WITH_AF 0x00 0x00
    adc hl,hl
    CHECK_HL 0x0000
    CHECK_F 0x45

    CASE 13
    ld (SAVED_SP),sp
    ld sp,0x2000
    ld hl,0x1000
    WITH_AF 0x00 0x01
    adc hl,sp
    ld sp,(SAVED_SP)
    CHECK_HL 0x3001
    CHECK_F 0x20

; ---- SBC HL,rr
    CASE 20
    ld hl,0x8000
    ld de,0x0001
    WITH_AF 0x00 0x00
    sbc hl,de
    CHECK_HL 0x7FFF
    CHECK_F 0x3E

    CASE 21
    ld hl,0x0000
    ld bc,0x0000
    WITH_AF 0x00 0x01
    sbc hl,bc
    CHECK_HL 0xFFFF
    CHECK_F 0xBB

    CASE 22
    ld hl,0x1234
    WITH_AF 0x00 0x00
    sbc hl,hl
    CHECK_HL 0x0000
    CHECK_F 0x42

    CASE 23
    ld (SAVED_SP),sp
    ld sp,0x1000
    ld hl,0x1000
    WITH_AF 0x00 0x01
    sbc hl,sp
    ld sp,(SAVED_SP)
    CHECK_HL 0xFFFF
    CHECK_F 0xBB

    CASE 24                 ; borrow out of bit 12 only
    ld hl,0x1000
    ld de,0x0001
    WITH_AF 0x00 0x00
    sbc hl,de
    CHECK_HL 0x0FFF
    CHECK_F 0x1A

; ---- LD (nn),rr and LD rr,(nn)
    CASE 30
    ld bc,0x1234
    ld de,0x5678
    ld (WORDS),bc
    ld (WORDS+2),de
    CHECK_MEMW WORDS 0x1234
    CHECK_MEMW WORDS+2 0x5678
    ld bc,(WORDS+2)
    ld de,(WORDS)
    CHECK_BC 0x5678
    CHECK_DE 0x1234

    CASE 31                 ; ED 63 and ED 6B, the ED forms for HL
    ld hl,0x9ABC
    db 0xED, 0x63
    dw WORDS+4
    CHECK_MEMW WORDS+4 0x9ABC
    ld hl,0
    db 0xED, 0x6B
    dw WORDS
    CHECK_HL 0x1234

    CASE 32                 ; LD (nn),SP and LD SP,(nn)
    ld (SAVED_SP),sp
    ld hl,(SAVED_SP)
    ld (WORDS+6),sp
    CHECK_MEMW WORDS+6 CHK_STACK
    ld bc,0x8800
    ld (WORDS+8),bc
    ld sp,(WORDS+8)
    CHECK_SP 0x8800
    ld sp,(SAVED_SP)

; ---- RLD and RRD: nibbles rotate through A and (HL); flags from the new A
    CASE 40
    ld hl,MEM
    ld (hl),0x34
    WITH_AF 0x12 0x01
    rld
    CHECK_AF 0x13 0x01
    CHECK_MEM MEM 0x42

    CASE 41
    ld hl,MEM
    ld (hl),0x34
    WITH_AF 0x12 0x00
    rrd
    CHECK_AF 0x14 0x04
    CHECK_MEM MEM 0x23

    CASE 42
    ld hl,MEM
    ld (hl),0x00
    WITH_AF 0x80 0x12
    rld
    CHECK_AF 0x80 0x80

    CASE 43
    ld hl,MEM
    ld (hl),0x00
    WITH_AF 0x00 0x00
    rrd
    CHECK_AF 0x00 0x44
    CHECK_MEM MEM 0x00

; ---- LD I,A and LD A,I
    CASE 50                 ; interrupts disabled: P/V clear, C kept
    ld a,0x00
    ld i,a
    WITH_AF 0x55 0x01
    ld a,i
    CHECK_AF 0x00 0x41

    CASE 51                 ; interrupts enabled: P/V set
    ei
    WITH_AF 0x55 0x01
    ld a,i
    di
    CHECK_AF 0x00 0x45

    CASE 52
    ld a,0x85
    ld i,a
    WITH_AF 0x00 0x00
    ld a,i
    CHECK_AF 0x85 0x80

; ---- IN r,(C): the harness answers port p with p XOR 0xFF
    CASE 60
    ld bc,0x0020
    WITH_AF 0x00 0x00
    in b,(c)
    CHECK_BC 0xDF20
    CHECK_F 0x88

    CASE 61                 ; IN C,(C); C kept
    ld bc,0x0055
    WITH_AF 0x00 0x01
    in c,(c)
    CHECK_BC 0x00AA
    CHECK_F 0xAD

    CASE 62                 ; H and N cleared
    ld bc,0x000F
    WITH_AF 0x00 0x12
    in d,(c)
    ld c,0x7E
    in e,(c)
    CHECK_DE 0xF081
    CHECK_F 0x84

    CASE 63
    ld bc,0x003F
    in h,(c)
    ld c,0x01
    WITH_AF 0x00 0x00
    in l,(c)
    CHECK_HL 0xC0FE
    CHECK_F 0xA8

    CASE 64
    ld bc,0x003C
    WITH_AF 0x00 0x01
    in a,(c)
    CHECK_AF 0xC3 0x85

    CASE 65                 ; IN F,(C): flags only, A untouched
    ld bc,0x007F
    WITH_AF 0x42 0x01
    in f,(c)
    CHECK_AF 0x42 0x81

    CASE 66                 ; IN A,(n) changes no flag
    WITH_AF 0x00 0xFF
    in a,(0x30)
    CHECK_AF 0xCF 0xFF
    CHECK_F_ALL 0xFF

; ---- OUT (C),r and OUT (n),A: the harness checks the bytes announced
    CASE 70
    ld bc,0x1200|CHK_PORT_OUT_GOT
    ld de,0x3456
    ld hl,0x789A
    WITH_AF 0xBC 0x00
    WANT_OUT 0xBC
    out (c),a
    WANT_OUT 0x12
    out (c),b
    WANT_OUT CHK_PORT_OUT_GOT
    out (c),c
    WANT_OUT 0x34
    out (c),d
    WANT_OUT 0x56
    out (c),e
    WANT_OUT 0x78
    out (c),h
    WANT_OUT 0x9A
    out (c),l
    CHECK_F_ALL 0x00
    WANT_OUT 0xDE
    WITH_AF 0xDE 0xFF
    out (CHK_PORT_OUT_GOT),a
    CHECK_F_ALL 0xFF

; ---- RETN and RETI return like RET
    CASE 80
    ld (SAVED_SP),sp
    call retn_sub
    CHECK_SP CHK_STACK
    call reti_sub
    CHECK_SP CHK_STACK

; ---- ED opcodes that do nothing on every Z80 (ED FE also calls the trap hook)
    CASE 90
    ld bc,0x1122
    ld de,0x3344
    ld hl,0x5566
    ld ix,0x7788
    ld iy,0x99AA
    WITH_AF 0xBB 0xD7
    db 0xED, 0x00, 0xED, 0x3F, 0xED, 0x80, 0xED, 0x9F
    db 0xED, 0xA4, 0xED, 0xA7, 0xED, 0xAC, 0xED, 0xB4
    db 0xED, 0xBC, 0xED, 0xBF, 0xED, 0xC0, 0xED, 0xFD
    db 0xED, 0xFF, 0xED, 0xFE
    CHECK_A 0xBB
    CHECK_F_ALL 0xD7
    CHECK_BC 0x1122
    CHECK_DE 0x3344
    CHECK_HL 0x5566
    CHECK_IX 0x7788
    CHECK_IY 0x99AA
    CHECK_SP CHK_STACK

; ---- interrupts in modes 1 and 2
    CASE 100                ; mode 1 jumps to 0x0038; inside, interrupts are off
    ld hl,irq_handler_2
    ld (IM2_PAGE*256+0x20),hl
    ld hl,irq_handler_3
    ld (IM2_PAGE*256+0x42),hl
    ld a,0
    call arm_irq
    im 1
    ei
    ld a,0xFF
    out (CHK_PORT_IRQ),a
    call wait_irq
    di
    ld a,(irq_seen)
    CHECK_A 1
    ld a,(irq_f)
    and F_PV
    CHECK_A 0

    CASE 101                ; mode 2 takes the handler from I * 256 + vector
    ld a,IM2_PAGE
    ld i,a
    ld a,0
    call arm_irq
    im 2
    ei
    ld a,0x20
    out (CHK_PORT_IRQ),a
    call wait_irq
    di
    ld a,(irq_seen)
    CHECK_A 2

    CASE 102                ; another vector, another table entry
    ld a,0
    call arm_irq
    ei
    ld a,0x42
    out (CHK_PORT_IRQ),a
    call wait_irq
    di
    ld a,(irq_seen)
    CHECK_A 3

    CASE 103                ; RETI without EI leaves interrupts disabled
    ld a,2
    call arm_irq
    im 1
    ei
    ld a,0xFF
    out (CHK_PORT_IRQ),a
    call wait_irq
    ld a,(irq_seen)
    CHECK_A 1
    ld a,i
    and F_PV
    CHECK_A 0
    di

    CASE 113                ; the IM duplicates: IM 0, 0, 0, 2, then 1
    ld a,0
    call arm_irq
    im 2
    db 0xED, 0x4E, 0xED, 0x66, 0xED, 0x6E, 0xED, 0x7E, 0xED, 0x76
    ei
    ld a,0x20
    out (CHK_PORT_IRQ),a
    call wait_irq
    di
    ld a,(irq_seen)
    CHECK_A 1

    CASE 121                ; the NEG duplicates: 1, -1, 1 ... -1
    WITH_AF 0x01 0x00
    db 0xED, 0x4C, 0xED, 0x54, 0xED, 0x5C, 0xED, 0x64
    db 0xED, 0x6C, 0xED, 0x74, 0xED, 0x7C
    CHECK_AF 0xFF 0xBB

    CASE 122                ; the RETN duplicates return
    ld hl,retn_dup_back
    push hl
    db 0xED, 0x55
    NOT_REACHED
retn_dup_back:
    ld hl,retn_dup_end
    push hl
    db 0xED, 0x7D
    NOT_REACHED
retn_dup_end:
    CHECK_SP CHK_STACK

    CASE 123                ; ED 71 puts out 0
    WANT_OUT 0x00
    ld bc,CHK_PORT_OUT_GOT
    db 0xED, 0x71
    CHECK_BC CHK_PORT_OUT_GOT

    CASE 124                ; ED ED is a no-op of its own: then 44 is LD B,H
    ld bc,0
    ld hl,0x3400
    WITH_AF 0x01 0x00
    db 0xED, 0xED, 0x44
    CHECK_BC 0x3400
    CHECK_AF 0x01 0x00

    PROJECT_RULES

    CASE 110                ; RETN after a maskable interrupt enables again
    ld a,1
    call arm_irq
    im 1
    ei
    ld a,0xFF
    out (CHK_PORT_IRQ),a
    call wait_irq
    ld a,i
    di
    push af
    pop bc
    ld a,c
    and F_PV
    CHECK_A F_PV

    CASE 111                ; a request while interrupts are off is forgotten
    ld a,0
    call arm_irq
    ld a,0xFF
    out (CHK_PORT_IRQ),a
    call delay              ; several slice ends pass
    ei
    call delay
    di
    ld a,(irq_seen)
    CHECK_A 0

    CASE 112                ; mode 0 jumps to the vector itself
    ld a,0
    call arm_irq
    im 0
    ei
    ld a,0x30
    out (CHK_PORT_IRQ),a
    call wait_irq
    di
    ld a,(irq_seen)
    CHECK_A 3

    CASE 120                ; LD A,R: R + 1 minus the cycles left, so two
    ld c,4                  ; readings 23 cycles apart differ by 23 (a slice
r_try:                      ; end in between resets the count: try again)
    ld a,r
    ld b,a
    ld r,a                  ; does nothing
    ld a,r
    sub b
    cp 23
    jr z,r_done
    dec c
    jr nz,r_try
r_done:
    CHECK_A 23

    CASE 125                ; IN A,(C) of a zero byte: Z and P
    ld bc,CHK_PORT_MODE
    WITH_AF 0x55 0x00
    in a,(c)
    CHECK_AF 0x00 0x44

    CHECK_DONE

retn_sub:
    retn
reti_sub:
    reti

; A = how the next handler returns (irq_ret); clears irq_seen.
arm_irq:
    ld (irq_ret),a
    xor a
    ld (irq_seen),a
    ret

; Waits until a handler has run; reports the wait as reached when none does.
wait_irq:
    ld hl,0
wait_irq_loop:
    ld a,(irq_seen)
    or a
    ret nz
    dec hl
    ld a,h
    or l
    jr nz,wait_irq_loop
    NOT_REACHED
    ret

; About 1.7 million cycles.
delay:
    ld hl,0
delay_loop:
    dec hl
    ld a,h
    or l
    jr nz,delay_loop
    ret

irq_handler_1:
    push af
    push bc
    ld a,1
    jr irq_common
irq_handler_2:
    push af
    push bc
    ld a,2
    jr irq_common
irq_handler_3:
    push af
    push bc
    ld a,3
irq_common:
    ld (irq_seen),a
    ld a,i
    push af
    pop bc
    ld a,c
    ld (irq_f),a
    ld a,(irq_ret)
    or a
    jr nz,irq_no_ei
    pop bc
    pop af
    ei
    reti
irq_no_ei:
    dec a
    jr nz,irq_reti
    pop bc
    pop af
    retn
irq_reti:
    pop bc
    pop af
    reti

    include "z80_check_lib.inc"
