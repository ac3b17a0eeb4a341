; z80_block: block transfer, search, input and output.
;
; LDI/LDD/LDIR/LDDR: H and N cleared, P/V = (BC not 0), the rest kept.
; CPI/CPD/CPIR/CPDR: S, Z and H from A - (HL), P/V = (BC not 0), N set,
; C kept, bits 5 and 3 cleared. INI/IND/INIR/INDR and OUTI/OUTD/OTIR/OTDR:
; F = N, plus Z when B reaches 0, every other bit cleared (the Zilog manual
; defines only Z and N there; its N is bit 7 of the byte moved, so every byte
; moved here has bit 7 set). The (C) forms use register C alone as the port.
; The long cases run for thousands of cycles, so a core that shares its slice
; budget step by step suspends and resumes them many times.
; A correct CPU reports no mismatch and ends with CHK_PASS (z80_check.inc).

    include "z80_check.inc"

F_ZN: equ F_Z | F_N          ; the block I/O flags the Zilog manual defines

SRC:   equ 0x8000
DST:   equ 0x9000
BUF:   equ 0x8300           ; 11 22 33 44 55 66 77 88
IOBUF: equ 0x8400
BIG:   equ 0xA000           ; 0x300 bytes of pattern
BIG2:  equ 0xB000
BIG3:  equ 0xC000
ZEROS: equ 0xD000           ; 0x300 bytes of 0

    org 0x0000
    jp main

main:
    CHECK_START

    ld hl,bytes8            ; the search buffer and the copy source
    ld de,BUF
    ld bc,8
    ldir
    ld hl,bytes8
    ld de,SRC
    ld bc,8
    ldir

; ---- LDI and LDD
    CASE 1
    ld hl,SRC
    ld de,DST
    ld bc,2
    WITH_AF 0x00 0xFF
    ldi
    CHECK_MEM DST 0x11
    CHECK_HL SRC+1
    CHECK_DE DST+1
    CHECK_BC 1
    CHECK_F 0xC5

    CASE 2                  ; BC reaches 0: P/V cleared
    ld bc,1
    WITH_AF 0x00 0xFF
    ldi
    CHECK_MEM DST+1 0x22
    CHECK_BC 0
    CHECK_F 0xE1

    CASE 3
    ld hl,SRC+4
    ld de,DST+4
    ld bc,3
    WITH_AF 0x00 0x00
    ldd
    CHECK_MEM DST+4 0x55
    CHECK_HL SRC+3
    CHECK_DE DST+3
    CHECK_BC 2
    CHECK_F 0x04

; ---- LDIR and LDDR
    CASE 4
    ld a,0xEE
    ld (DST+0x15),a
    ld hl,SRC
    ld de,DST+0x10
    ld bc,5
    WITH_AF 0x00 0xFF
    ldir
    CHECK_MEMW DST+0x10 0x2211
    CHECK_MEMW DST+0x12 0x4433
    CHECK_MEM DST+0x14 0x55
    CHECK_MEM DST+0x15 0xEE
    CHECK_HL SRC+5
    CHECK_DE DST+0x15
    CHECK_BC 0
    CHECK_F 0xC1

    CASE 5                  ; LDDR shifting a block up by one byte
    ld hl,SRC+2
    ld de,SRC+3
    ld bc,3
    WITH_AF 0x00 0x00
    lddr
    CHECK_MEMW SRC 0x1111
    CHECK_MEMW SRC+2 0x3322
    CHECK_HL SRC-1
    CHECK_DE SRC
    CHECK_BC 0
    CHECK_F 0x00

    CASE 6                  ; LDIR onto itself plus one: a fill
    ld hl,DST+0x20
    ld (hl),0xAA
    ld de,DST+0x21
    ld bc,0x10
    WITH_AF 0x00 0x00
    ldir
    CHECK_MEM DST+0x21 0xAA
    CHECK_MEM DST+0x30 0xAA
    CHECK_MEM DST+0x31 0x00
    CHECK_HL DST+0x30
    CHECK_DE DST+0x31

    CASE 7                  ; a long LDIR
    call make_pattern
    ld a,0x5A
    ld (BIG2+0x300),a
    ld hl,BIG
    ld de,BIG2
    ld bc,0x300
    WITH_AF 0x00 0xFF
    ldir
    CHECK_HL BIG+0x300
    CHECK_DE BIG2+0x300
    CHECK_BC 0
    CHECK_F 0xC9
    CHECK_MEM BIG2+0x300 0x5A
    ld de,BIG2
    ld bc,0x300
    call count_differences
    CHECK_IX 0

    CASE 8                  ; a long LDDR
    ld hl,BIG+0x2FF
    ld de,BIG3+0x2FF
    ld bc,0x300
    WITH_AF 0x00 0x00
    lddr
    CHECK_HL BIG-1
    CHECK_DE BIG3-1
    CHECK_BC 0
    CHECK_F 0x00
    ld de,BIG3
    ld bc,0x300
    call count_differences
    CHECK_IX 0

; ---- CPI and CPD
    CASE 10                 ; equal: Z, BC not 0, C kept
    ld hl,ZEROS
    ld (hl),0x00
    ld bc,2
    WITH_AF 0x00 0x01
    cpi
    CHECK_AF 0x00 0x47
    CHECK_BC 1
    CHECK_HL ZEROS+1

    CASE 11                 ; half borrow, BC reaches 0
    ld hl,BUF
    ld (hl),0x01
    ld bc,1
    WITH_AF 0x10 0x00
    cpi
    CHECK_AF 0x10 0x3A
    CHECK_BC 0
    ld (hl),0x11

    CASE 12                 ; CPD: negative difference
    ld hl,ZEROS+8
    ld (hl),0x01
    ld bc,3
    WITH_AF 0x00 0x00
    cpd
    CHECK_AF 0x00 0xBE
    CHECK_BC 2
    CHECK_HL ZEROS+7

; ---- CPIR and CPDR
    CASE 13                 ; match at the third byte
    ld hl,BUF
    ld bc,8
    WITH_AF 0x33 0x00
    cpir
    CHECK_AF 0x33 0x46
    CHECK_HL BUF+3
    CHECK_BC 5

    CASE 14                 ; no match: stops at BC = 0 with Z and P/V clear
    ld hl,BUF
    ld bc,4
    WITH_AF 0x99 0x01
    cpir
    CHECK_AF 0x99 0x03
    CHECK_HL BUF+4
    CHECK_BC 0

    CASE 15                 ; match on the last byte allowed: Z set, P/V clear
    ld hl,BUF
    ld bc,3
    WITH_AF 0x33 0x00
    cpir
    CHECK_F 0x42
    CHECK_HL BUF+3
    CHECK_BC 0

    CASE 16                 ; CPDR match at the fourth byte from the end
    ld hl,BUF+7
    ld bc,8
    WITH_AF 0x55 0x00
    cpdr
    CHECK_F 0x46
    CHECK_HL BUF+3
    CHECK_BC 4

    CASE 17                 ; a long CPDR without a match
    call make_zeros
    ld hl,ZEROS+0xFF
    ld bc,0x100
    WITH_AF 0xFF 0x00
    cpdr
    CHECK_F 0xAA
    CHECK_HL ZEROS-1
    CHECK_BC 0

    CASE 18                 ; a long CPIR with a match far in
    ld a,0x5A
    ld (ZEROS+0x280),a
    ld hl,ZEROS
    ld bc,0x300
    WITH_AF 0x5A 0x00
    cpir
    CHECK_F 0x46
    CHECK_HL ZEROS+0x281
    CHECK_BC 0x7F

; ---- INI, IND, INIR, INDR: the harness answers port p with p XOR 0xFF
    CASE 20
    ld hl,IOBUF
    ld bc,0x0210
    WITH_AF 0x00 0xFF
    ini
    CHECK_MEM IOBUF 0xEF
    CHECK_HL IOBUF+1
    CHECK_BC 0x0110
    CHECK_F_DOC 0x13 F_ZN

    CASE 21                 ; B reaches 0: Z
    ld bc,0x0110
    WITH_AF 0x00 0x00
    ini
    CHECK_MEM IOBUF+1 0xEF
    CHECK_BC 0x0010
    CHECK_F_DOC 0x57 F_ZN

    CASE 22
    ld hl,IOBUF+0x10
    ld bc,0x0311
    WITH_AF 0x00 0xFF
    inir
    CHECK_MEM IOBUF+0x10 0xEE
    CHECK_MEM IOBUF+0x12 0xEE
    CHECK_MEM IOBUF+0x13 0x00
    CHECK_HL IOBUF+0x13
    CHECK_BC 0x0011
    CHECK_F_DOC 0x57 F_ZN

    CASE 23
    ld hl,IOBUF+0x20
    ld bc,0x0212
    WITH_AF 0x00 0x00
    ind
    CHECK_MEM IOBUF+0x20 0xED
    CHECK_HL IOBUF+0x1F
    CHECK_BC 0x0112
    CHECK_F_DOC 0x02 F_ZN

    CASE 24
    ld hl,IOBUF+0x33
    ld bc,0x0413
    WITH_AF 0x00 0x00
    indr
    CHECK_MEM IOBUF+0x33 0xEC
    CHECK_MEM IOBUF+0x30 0xEC
    CHECK_MEM IOBUF+0x2F 0x00
    CHECK_HL IOBUF+0x2F
    CHECK_BC 0x0013
    CHECK_F_DOC 0x46 F_ZN

    CASE 25                 ; INIR with B = 0 reads 256 bytes
    ld hl,IOBUF+0x100
    ld bc,0x0014
    WITH_AF 0x00 0x00
    inir
    CHECK_HL IOBUF+0x200
    CHECK_BC 0x0014
    CHECK_F_DOC 0x57 F_ZN
    ld hl,IOBUF+0x100       ; count the bytes that are not 0xEB
    ld ix,0
inir_count:
    ld a,(hl)
    cp 0xEB
    jr z,inir_same
    inc ix
inir_same:
    inc l
    jr nz,inir_count
    CHECK_IX 0

; ---- OUTI, OUTD, OTIR, OTDR to the checked output port
    CASE 30
    ld hl,IOBUF+0x40
    ld (hl),0x81
    ld bc,0x0200|CHK_PORT_OUT_GOT
    WANT_OUT 0x81
    WITH_AF 0x00 0xFF
    outi
    CHECK_HL IOBUF+0x41
    CHECK_BC 0x0100|CHK_PORT_OUT_GOT
    CHECK_F_DOC 0x06 F_ZN

    CASE 31
    ld hl,out3
    ld bc,0x0300|CHK_PORT_OUT_GOT
    WANT_OUT 0x81
    WANT_OUT 0x92
    WANT_OUT 0xA3
    WITH_AF 0x00 0x00
    otir
    CHECK_HL out3+3
    CHECK_BC CHK_PORT_OUT_GOT
    CHECK_F_DOC 0x42 F_ZN

    CASE 32
    ld hl,out3+3
    ld bc,0x0100|CHK_PORT_OUT_GOT
    WANT_OUT 0xB4
    WITH_AF 0x00 0xFF
    outd
    CHECK_HL out3+2
    CHECK_BC CHK_PORT_OUT_GOT
    CHECK_F_DOC 0x42 F_ZN

    CASE 33                 ; OTDR sends the bytes from the top down
    ld hl,out3+2
    ld bc,0x0300|CHK_PORT_OUT_GOT
    WANT_OUT 0xA3
    WANT_OUT 0x92
    WANT_OUT 0x81
    WITH_AF 0x00 0x00
    otdr
    CHECK_HL out3-1
    CHECK_BC CHK_PORT_OUT_GOT
    CHECK_F_DOC 0x42 F_ZN

    CHECK_DONE

; BIG[i] = low byte XOR high byte of the address, for 0x300 bytes.
make_pattern:
    ld hl,BIG
    ld bc,0x300
make_pattern_loop:
    ld a,l
    xor h
    ld (hl),a
    inc hl
    dec bc
    ld a,b
    or c
    jr nz,make_pattern_loop
    ret

; ZEROS: 0x300 bytes of 0.
make_zeros:
    ld hl,ZEROS
    ld (hl),0
    ld de,ZEROS+1
    ld bc,0x2FF
    ldir
    ret

; IX = how many of the BC bytes at DE differ from those at BIG.
count_differences:
    ld hl,BIG
    ld ix,0
count_loop:
    ld a,(de)
    cp (hl)
    jr z,count_same
    inc ix
count_same:
    inc hl
    inc de
    dec bc
    ld a,b
    or c
    jr nz,count_loop
    ret

bytes8:
    db 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88
out3:
    db 0x81, 0x92, 0xA3, 0xB4

    include "z80_check_lib.inc"
