#!/usr/bin/env python3
"""Random cartridges for the soak run of tools/soak.sh.

Each cartridge has a valid header (0x55 0xAA and 0xAA 0x55 in turn, so
both ways the boot ROM starts a game are taken), a start address pointing
at a set-up prologue, and jumps to random places of the cartridge in its
restart and frame-interrupt vectors. The prologue writes all eight video
registers with random values, mostly fills video memory from a random
address, then enables the frame interrupt in register 1 (the display
mostly switched on) and jumps to a random address of the cartridge, whose bytes are random: the console runs
whatever the bytes make of it, interrupted every frame.

usage: soak_carts.py <out-folder> <first-seed> <count>
Writes <out-folder>/cart_<seed>.rom for each seed.
"""
import os
import random
import sys

CART_START = 0x8000
VECTORS = range(0x800C, 0x8024, 3)    # RST 08h..38h and the frame interrupt, "jp nn" each
PROLOGUE = 0x8024
VDP_CONTROL = 0xBF
VDP_DATA = 0xBE
R1_FRAME_INTERRUPT = 0x20
R1_DISPLAY_ON = 0x40


def cartridge(seed):
    rng = random.Random(seed)
    size = rng.choice([4097, 8192, 16384, 24576, 32768, rng.randint(4097, 32768)])
    image = bytearray(rng.getrandbits(8) for _ in range(size))
    image[0:2] = b"\x55\xAA" if seed % 2 == 0 else b"\xAA\x55"

    def address():
        return CART_START + rng.randrange(PROLOGUE - CART_START, size)

    image[0x0A:0x0C] = PROLOGUE.to_bytes(2, "little")
    for vector in VECTORS:
        at = vector - CART_START
        image[at] = 0xC3                    # jp nn
        image[at + 1:at + 3] = address().to_bytes(2, "little")
    code = bytearray()

    def set_register(register, value):
        return bytes([0x3E, value, 0xD3, VDP_CONTROL, 0x3E, 0x80 | register, 0xD3, VDP_CONTROL])

    r1 = rng.getrandbits(8) | R1_FRAME_INTERRUPT
    if rng.random() < 0.75:
        r1 |= R1_DISPLAY_ON
    code += set_register(1, r1 & ~R1_FRAME_INTERRUPT & 0xFF)   # no interrupt during the set-up
    for register in (0, 2, 3, 4, 5, 6, 7):
        code += set_register(register, rng.getrandbits(8))
    if rng.random() < 0.75:
        # Video memory from a random address on, as many bytes as chosen,
        # each the refresh register's changing value.
        start, length = rng.getrandbits(14), rng.randint(1, 16384)
        code += bytes([0x3E, start & 0xFF, 0xD3, VDP_CONTROL, 0x3E, 0x40 | start >> 8, 0xD3, VDP_CONTROL])
        code += bytes([0x01, length & 0xFF, length >> 8])                  # ld bc, length
        code += bytes([0xED, 0x5F, 0xD3, VDP_DATA, 0x0B, 0x78, 0xB1, 0x20, 0xF7])  # ld a,r; out; dec bc; until 0
    code += set_register(1, r1)
    code += bytes([0xC3]) + address().to_bytes(2, "little")
    at = PROLOGUE - CART_START
    image[at:at + len(code)] = code
    return bytes(image)


def main():
    out, first, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    os.makedirs(out, exist_ok=True)
    for seed in range(first, first + count):
        with open(os.path.join(out, "cart_%d.rom" % seed), "wb") as f:
            f.write(cartridge(seed))


if __name__ == "__main__":
    main()
