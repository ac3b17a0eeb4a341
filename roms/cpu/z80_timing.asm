; z80_timing: the T-states this emulator charges, measured with LD A,R.
;
; LD A,R here reads R + 1 minus the cycles left in the slice, so two readings
; differ by the T-states run between them plus a fixed overhead. Each case
; measures one instruction (or a short sequence) and compares it with the
; Z80's own timing, which this emulator charges: taken branches cost their
; taken time, block repeats 21 per step and 16 for the last, the halves of IX
; and IY 8 (LD IXH,n 11), a DD or FD prefix on an instruction that uses no HL
; adds 4, as does a prefix that the next one replaces, and the undocumented
; ED and DDCB forms cost what their documentation gives. A slice end between
; the readings would reload the
; cycle count, so every measurement starts just after one: the program asks
; for an interrupt and spins until the slice end delivers it.
; Everything here is this emulator's own rule (the Zilog R counts refresh
; cycles), so a reference core stops at PROJECT_RULES.
; A correct CPU reports no mismatch and ends with CHK_PASS (z80_check.inc).

    include "z80_check.inc"

MEM:          equ 0x8000    ; 0x8000-0x804F: data the cases read and copy
WORDS:        equ 0x8080
time_t0:      equ 0x8090    ; the first reading
PORT_SPARE:   equ 0x60      ; an output port nobody watches

; The readings are LD A,R, LD (time_t0),A ... LD A,R: 1 for R's increment,
; 13 for the store and 9 for the second LD A,R.
TIME_OVERHEAD: equ 23

    org 0x0000
    jp main
    ds 0x0008 - $
    ret                     ; RST 08 returns at once
    ds 0x0038 - $
    inc sp                  ; mode 1 interrupt of time_sync: drop the address
    inc sp                  ; of its spin loop and return from time_sync
    ret

; Waits for the next slice end, then takes the first reading. The setup
; comes before it, the instructions under test after it.
TIME_MARK:	macro
    call time_sync
    ld a,r
    ld (time_t0),a
    endm

; Takes the second reading: the instructions since TIME_MARK took p_cycles.
TIME_END:	macro p_cycles
    ld a,r
    ld hl,time_t0
    sub (hl)
    sub TIME_OVERHEAD
    CHECK_A p_cycles
    endm

main:
    CHECK_START
    PROJECT_RULES
    di
    im 1

; ---- unprefixed loads and arithmetic
    CASE 1
    TIME_MARK
    nop
    TIME_END 4

    CASE 2
    TIME_MARK
    ld b,c
    ld b,0x12
    TIME_END 11

    CASE 3
    ld hl,MEM
    TIME_MARK
    ld a,(hl)
    ld (hl),0x34
    TIME_END 17

    CASE 4
    TIME_MARK
    ld a,(MEM)
    ld hl,(WORDS)
    TIME_END 29

    CASE 5
    ld hl,0
    add hl,sp
    TIME_MARK
    ld sp,hl
    TIME_END 6

    CASE 6
    TIME_MARK
    push bc
    pop bc
    TIME_END 21

    CASE 7
    TIME_MARK
    ex (sp),hl
    ex (sp),hl
    TIME_END 38

    CASE 8
    ld hl,MEM
    TIME_MARK
    add a,b
    add a,(hl)
    add a,0x01
    TIME_END 18

    CASE 9
    ld hl,MEM
    TIME_MARK
    inc (hl)
    add hl,bc
    inc bc
    TIME_END 28

    CASE 10
    TIME_MARK
    in a,(0x30)
    out (PORT_SPARE),a
    TIME_END 22

    CASE 11           ; EI with no request pending, then DI
    TIME_MARK
    ei
    di
    TIME_END 8

; ---- jumps, calls, returns, restarts
    CASE 20
    TIME_MARK
    jp time_jp_next
time_jp_next:
    jr time_jr_next
time_jr_next:
    TIME_END 22

    CASE 21           ; JR NZ taken after OR 0xFF (7)
    TIME_MARK
    or 0xFF
    jr nz,time_jrnz_next
time_jrnz_next:
    TIME_END 19

    CASE 22           ; JR NZ not taken after CP A (4)
    TIME_MARK
    cp a
    jr nz,time_jrnz_never
    TIME_END 11
    jr time_jrnz_never_skip
time_jrnz_never:
    NOT_REACHED
time_jrnz_never_skip:

    CASE 23           ; JP Z costs 10 both ways
    TIME_MARK
    cp a
    jp z,time_jpz_next
time_jpz_next:
    or 0xFF
    jp z,time_jpz_never
    TIME_END 31
    jr time_jpz_never_skip
time_jpz_never:
    NOT_REACHED
time_jpz_never_skip:

    CASE 24           ; CALL Z taken plus RET
    TIME_MARK
    cp a
    call z,time_return
    TIME_END 31

    CASE 25           ; CALL Z not taken
    TIME_MARK
    or 0xFF
    call z,time_return
    TIME_END 17

    CASE 26           ; CALL, SCF, RET C taken
    TIME_MARK
    call time_ret_c
    TIME_END 32

    CASE 27           ; CALL, OR n, RET C not taken, RET
    TIME_MARK
    call time_ret_nc
    TIME_END 39

    CASE 28           ; DJNZ taken
    ld b,2
    TIME_MARK
    djnz time_djnz_next
time_djnz_next:
    TIME_END 13

    CASE 29           ; DJNZ falling through
    ld b,1
    TIME_MARK
    djnz time_djnz_never
    TIME_END 8
    jr time_djnz_never_skip
time_djnz_never:
    NOT_REACHED
time_djnz_never_skip:

    CASE 30           ; RST 08 and its RET
    TIME_MARK
    rst 0x08
    TIME_END 21

    CASE 31
    ld hl,time_jphl_next
    TIME_MARK
    jp (hl)
time_jphl_next:
    TIME_END 4

; ---- CB
    CASE 40
    ld hl,MEM
    TIME_MARK
    rlc b
    rlc (hl)
    TIME_END 23

    CASE 41
    ld hl,MEM
    TIME_MARK
    bit 0,(hl)
    set 0,(hl)
    TIME_END 27

; ---- ED
    CASE 50
    TIME_MARK
    neg
    im 1
    TIME_END 16

    CASE 51
    TIME_MARK
    ld i,a
    TIME_END 9

    CASE 52
    ld bc,PORT_SPARE
    TIME_MARK
    in a,(c)
    out (c),a
    TIME_END 24

    CASE 53
    TIME_MARK
    adc hl,bc
    sbc hl,bc
    TIME_END 30

    CASE 54
    ld hl,MEM
    TIME_MARK
    rrd
    TIME_END 18

    CASE 55
    TIME_MARK
    ld (WORDS),bc
    ld bc,(WORDS)
    TIME_END 40

    CASE 56           ; CALL plus RETN
    TIME_MARK
    call time_retn
    TIME_END 31

    CASE 57
    ld hl,MEM
    ld de,MEM+0x10
    ld bc,4
    TIME_MARK
    ldi
    cpi
    TIME_END 32

; ---- block repeats: 21 per step, 16 for the last
    CASE 60
    ld hl,MEM
    ld de,MEM+0x10
    ld bc,3
    TIME_MARK
    ldir
    TIME_END 58

    CASE 61
    ld hl,MEM+0x10
    ld de,MEM+0x40
    ld bc,1
    TIME_MARK
    lddr
    TIME_END 16

    CASE 62           ; CPIR stopping on a match at the third byte
    ld hl,MEM
    ld (hl),0x00
    inc hl
    ld (hl),0x00
    inc hl
    ld (hl),0x77
    ld hl,MEM
    ld bc,8
    TIME_MARK
    ld a,0x77
    cpir
    TIME_END 65

    CASE 63           ; CPDR without a match
    ld hl,MEM+1
    ld bc,2
    TIME_MARK
    ld a,0x55
    cpdr
    TIME_END 44

    CASE 64
    ld hl,MEM+0x30
    ld bc,0x0300|PORT_SPARE
    TIME_MARK
    inir
    TIME_END 58

    CASE 65
    ld hl,MEM
    ld bc,0x0200|PORT_SPARE
    TIME_MARK
    otir
    TIME_END 37

; ---- DD and FD
    CASE 70
    TIME_MARK
    ld ix,MEM
    inc ix
    TIME_END 24

    CASE 71
    TIME_MARK
    add ix,bc
    push ix
    pop ix
    TIME_END 44

    CASE 72
    ld ix,MEM
    TIME_MARK
    ld a,(ix+1)
    ld (ix+1),0x12
    TIME_END 38

    CASE 73
    ld iy,MEM
    TIME_MARK
    inc (iy+1)
    ex (sp),iy
    ex (sp),iy
    TIME_END 69

    CASE 74
    ld ix,time_jpix_next
    TIME_MARK
    jp (ix)
time_jpix_next:
    TIME_END 8

    CASE 75           ; LD IXH,n 11, the other forms on the halves 8
    TIME_MARK
    ld ixh,0x12
    db 0xDD, 0x2C           ; INC IXL
    db 0xDD, 0x84           ; ADD A,IXH
    TIME_END 27

    CASE 76
    TIME_MARK
    ld (WORDS),ix
    ld iy,(WORDS)
    TIME_END 40

    CASE 77           ; prefixed instructions that use no HL cost 4 more
    TIME_MARK
    db 0xDD
    ld bc,0x1234
    db 0xFD
    inc b
    db 0xDD
    jr time_ddjr_next
time_ddjr_next:
    db 0xFD
    jp time_fdjp_next
time_fdjp_next:
    TIME_END 52

    CASE 78           ; DD DD 21: the first prefix costs its 4
    TIME_MARK
    db 0xDD
    ld ix,0x1234
    TIME_END 18

    CASE 79           ; DD ED 3C: the DD costs 4, ED 3C is a no-op of 8
    TIME_MARK
    db 0xDD, 0xED, 0x3C
    TIME_END 12

; ---- DDCB and FDCB
    CASE 80
    ld ix,MEM
    ld iy,MEM
    TIME_MARK
    rlc (ix+1)
    set 0,(iy+2)
    TIME_END 46

    CASE 81
    ld ix,MEM
    TIME_MARK
    bit 0,(ix+1)
    TIME_END 20

    CASE 82           ; a register-copy form costs 23
    ld ix,MEM
    TIME_MARK
    db 0xDD, 0xCB, 0x01, 0x00
    TIME_END 23

; ---- undefined ED opcodes cost 8, the duplicates their instruction's time
    CASE 90           ; ED 00, NEG, ED 77, OUT (C),0, ED FF
    ld bc,PORT_SPARE
    TIME_MARK
    db 0xED, 0x00, 0xED, 0x4C, 0xED, 0x77, 0xED, 0x71, 0xED, 0xFF
    TIME_END 44

    CASE 91           ; ED ED is a no-op of 8, then 44 is LD B,H
    TIME_MARK
    db 0xED, 0xED, 0x44
    TIME_END 12

    CHECK_DONE

; Returns just after the next slice end with every register kept and
; interrupts disabled: the interrupt it requests is taken at that slice end
; and its handler at 0x0038 returns from here. Interrupts are enabled before
; the request, so the request cannot meet them disabled.
time_sync:
    push af
    ei
    ld a,0xFF
    out (CHK_PORT_IRQ),a
    pop af
time_sync_spin:
    jr time_sync_spin

time_return:
    ret
time_ret_c:
    scf
    ret c
    ret
time_ret_nc:
    or 0xFF
    ret c
    ret
time_retn:
    retn

    include "z80_check_lib.inc"
