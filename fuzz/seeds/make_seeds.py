#!/usr/bin/env python3
"""Writes the fuzz targets' seed inputs: the small forms of the files an
outside attack found faults with, so every campaign and short run starts
from them. Run from anywhere; it writes beside itself, one folder a target."""
import gzip
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
STATE_FILE_SIZE = 82096
EXTENSION_PAYLOAD = 36 + 1024 + 32768


def write(target, name, data):
    os.makedirs(os.path.join(HERE, target), exist_ok=True)
    with open(os.path.join(HERE, target, name), "wb") as f:
        f.write(data)


def member(data):
    return gzip.compress(data, compresslevel=6, mtime=0)


def extension(magic=b"CWZX"):
    payload = bytes(EXTENSION_PAYLOAD)
    return magic + struct.pack("<HHII", 1, 16, len(payload), zlib.crc32(payload)) + payload


def cart_section(size, crc):
    payload = struct.pack("<II", size, crc)
    return b"CWZC" + struct.pack("<HHII", 1, 16, len(payload), zlib.crc32(payload)) + payload


def state_seeds():
    record = bytes(STATE_FILE_SIZE)   # a zero header is one a state may hold
    first = member(record)
    trailer = first[-8:]
    second = member(extension())
    write("fuzz_state_file", "extended.stz", first + second + trailer)
    write("fuzz_state_file", "second_member_cut_at_its_start.stz", first + trailer)
    flipped = bytearray(second)
    flipped[1] ^= 0x04
    write("fuzz_state_file", "second_member_magic_flipped.stz", first + bytes(flipped) + trailer)
    write("fuzz_state_file", "extension_magic_flipped.stz", first + member(extension(b"CWZY")) + trailer)
    banked = member(extension() + cart_section(65536, 0x12345678))
    write("fuzz_state_file", "banked_cartridge_named.stz", first + banked + trailer)


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def thumbnail_seeds():
    width, height = 136, 104
    header = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    rows = b"".join(b"\0" + bytes((x + y) & 0xFF for x in range(width * 3)) for y in range(height))
    packer = zlib.compressobj(9)
    bomb = packer.compress(rows) + packer.compress(bytes(2 << 20)) + packer.flush()
    write("fuzz_thumbnail_file", "image_data_past_the_rows.png",
          header + png_chunk(b"IDAT", bomb) + png_chunk(b"IEND", b""))
    damaged_end = bytearray(png_chunk(b"IEND", b""))
    damaged_end[-1] ^= 0xFF
    write("fuzz_thumbnail_file", "rows_then_a_damaged_chunk.png",
          header + png_chunk(b"IDAT", zlib.compress(rows, 9)) + bytes(damaged_end))


def cart_seeds():
    # The target's input: the image's length (two bytes, little-endian),
    # then the bytes it repeats, which also name the archive's entry up to
    # the first newline: a header, then a name with ".rom".
    rest = b"\x55\xaagame.rom\n" + bytes(range(32))
    for name, size in (("cut_48k", 49152), ("cut_63k", 64512), ("exactly_4096", 4096)):
        write("fuzz_cart_file", name + ".bin", struct.pack("<H", size) + rest)
    # The input itself as an archive: two entries share a name, the first
    # no cartridge, the second one of 63 KB that is cut. Its length was
    # once read from the first one found again by that name (and, for a
    # name longer than the name buffer, from none).
    import io
    import warnings
    import zipfile
    archive = io.BytesIO()
    with warnings.catch_warnings(), zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
        warnings.simplefilter("ignore")   # the shared name is the point
        z.writestr(zipfile.ZipInfo("game.rom", (1980, 1, 1, 0, 0, 0)), bytes(100))
        z.writestr(zipfile.ZipInfo("game.rom", (1980, 1, 1, 0, 0, 0)), b"\x55\xaa" + bytes(64510),
                   zipfile.ZIP_DEFLATED)
    write("fuzz_cart_file", "shared_name_cut_63k.zip", archive.getvalue())
    # A 4096-byte image as the entry of a name of 326 bytes, which minizip's
    # own lookup by name refuses (entry_name_of_326_bytes.bin is the
    # fuzzer's own input that found it; this is its plain form).
    write("fuzz_cart_file", "entry_name_of_326_bytes_plain.bin",
          struct.pack("<H", 4096) + b"\x55\xaa" + b"n" * 320 + b".rom\n" + bytes(range(32)))


if __name__ == "__main__":
    state_seeds()
    thumbnail_seeds()
    cart_seeds()
