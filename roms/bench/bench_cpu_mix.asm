; bench_cpu_mix: a CPU-bound loop with the instruction mix of a game's main
; loop, for the CPU benchmark. It never ends and touches no port.
;
; Each turn: a checksum over a table with 8-bit loads, arithmetic and
; conditional jumps; 16-bit arithmetic; a shift-and-add multiply in a
; subroutine (CB shifts and BIT); an LDIR copy of 64 bytes; and an object
; update through (IX+d) with a little bit testing. Memory stays below 0x9000.

TABLE:   equ 0x8000             ; 64 bytes of data
COPY:    equ 0x8100             ; where LDIR copies them
OBJECTS: equ 0x8200             ; 8 objects of 5 bytes: x, y, dx, dy, flags
RESULT:  equ 0x8300

    org 0x0000
    di
    ld sp,0xF000
    ld hl,TABLE                 ; table: some bytes that vary
    ld b,64
    ld a,0x37
make_table:
    ld (hl),a
    add a,0x1D
    inc hl
    djnz make_table
    ld hl,OBJECTS               ; objects: moving in different directions
    ld b,8*5
    ld a,0x11
make_objects:
    ld (hl),a
    rlca
    xor 0x5A
    inc hl
    djnz make_objects

main_loop:
; ---- checksum with 8-bit loads, arithmetic and conditional jumps
    ld hl,TABLE
    ld b,16
    ld c,0
    xor a
sum_loop:
    add a,(hl)
    inc hl
    ld d,a
    and 0x0F
    jr z,sum_skip
    cp 0x08
    jr c,sum_low
    ld a,d
    sub 3
    ld d,a
    jr sum_next
sum_low:
    inc c
sum_skip:
    ld a,d
sum_next:
    djnz sum_loop
    ld (RESULT),a
    ld a,c
    ld (RESULT+1),a

; ---- 16-bit arithmetic
    ld hl,(RESULT)
    ld de,0x0123
    ld bc,0x0010
    add hl,de
    or a
    sbc hl,bc
    inc de
    ex de,hl
    add hl,hl
    ld (RESULT+2),hl

; ---- a subroutine: 8 x 8 bit multiply
    ld a,(RESULT)
    ld e,a
    ld a,(RESULT+1)
    call multiply
    ld (RESULT+4),hl

; ---- block copy
    ld hl,TABLE
    ld de,COPY
    ld bc,64
    ldir

; ---- object update through IX
    ld ix,OBJECTS
    ld b,8
object_loop:
    ld a,(ix+0)
    add a,(ix+2)
    ld (ix+0),a
    ld a,(ix+1)
    add a,(ix+3)
    ld (ix+1),a
    bit 7,(ix+4)
    jr z,object_next
    ld a,(ix+2)
    neg
    ld (ix+2),a
    res 7,(ix+4)
object_next:
    inc (ix+4)
    ld de,5
    add ix,de
    djnz object_loop
    jp main_loop

; HL = A * E, shift and add.
multiply:
    ld hl,0
    ld d,0
    ld b,8
multiply_loop:
    srl a
    jr nc,multiply_skip
    add hl,de
multiply_skip:
    sla e
    rl d
    djnz multiply_loop
    ret
