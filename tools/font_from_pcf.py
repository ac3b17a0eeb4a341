#!/usr/bin/env python3
"""Converts the X11 misc-fixed 6x10 font (public domain, Debian package
xfonts-base) into frontend/font_6x10.cpp: 256 glyphs of 10 row bytes, bit 5
the leftmost of the six columns.

The glyphs are taken from the Unicode edition of the font so that every
code of the table names the character it shows: the VT100 special graphics
at 1-31 (in the order of that character set), ASCII at 33-126 and Latin-1
at 161-255. Code 0 is a dotted placeholder; 32, 127 and 128-160 stay blank.

Usage: tools/font_from_pcf.py [font.pcf.gz] > frontend/font_6x10.cpp
Only the Python 3 standard library is needed.
"""
import gzip
import struct
import sys

DEFAULT_FONT = "/usr/share/fonts/X11/misc/6x10.pcf.gz"
GLYPH_WIDTH = 6
GLYPH_HEIGHT = 10

# Table types and format bits of the PCF container.
PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8
PCF_GLYPH_PAD_MASK = 3
PCF_BYTE_MASK = 1 << 2          # set: integers are big-endian
PCF_BIT_MASK = 1 << 3           # set: the leftmost pixel is the top bit of a byte
PCF_SCAN_UNIT_MASK = 3 << 4
PCF_COMPRESSED_METRICS = 0x100

# The 31 glyphs of the VT100 special graphics set, codes 1 to 31, as
# Unicode code points: diamond, checkerboard, HT FF CR LF, degree,
# plus-minus, NL VT, the four corners, cross, scan lines 1 3 5 7 9, the
# four tees, vertical line, <=, >=, pi, not equal, pound, centred dot.
VT100_GRAPHICS = [
    0x25C6, 0x2592, 0x2409, 0x240C, 0x240D, 0x240A, 0x00B0, 0x00B1,
    0x2424, 0x240B, 0x2518, 0x2510, 0x250C, 0x2514, 0x253C, 0x23BA,
    0x23BB, 0x2500, 0x23BC, 0x23BD, 0x251C, 0x2524, 0x2534, 0x252C,
    0x2502, 0x2264, 0x2265, 0x03C0, 0x2260, 0x00A3, 0x00B7,
]

# Code 0: a dotted outline, so that a stray NUL in a table shows up.
PLACEHOLDER = [0x00, 0x2A, 0x00, 0x22, 0x00, 0x22, 0x00, 0x2A, 0x00, 0x00]


class Table:
    def __init__(self, data, offset):
        self.data = data
        self.pos = offset
        (self.format,) = struct.unpack_from("<i", data, offset)
        self.pos += 4
        self.order = ">" if self.format & PCF_BYTE_MASK else "<"

    def read(self, code):
        fmt = self.order + code
        values = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += struct.calcsize(fmt)
        return values if len(values) > 1 else values[0]


def read_tables(data):
    if data[:4] != b"\x01fcp":
        sys.exit("not a PCF font")
    (count,) = struct.unpack_from("<i", data, 4)
    tables = {}
    for i in range(count):
        kind, _fmt, _size, offset = struct.unpack_from("<4i", data, 8 + 16 * i)
        tables[kind] = offset
    return tables


def read_metrics(data, offset):
    t = Table(data, offset)
    metrics = []
    if t.format & PCF_COMPRESSED_METRICS:
        for _ in range(t.read("h")):
            lsb, rsb, width, ascent, descent = (v - 0x80 for v in t.read("5B"))
            metrics.append((lsb, rsb, width, ascent, descent))
    else:
        for _ in range(t.read("i")):
            lsb, rsb, width, ascent, descent, _attr = t.read("6h")
            metrics.append((lsb, rsb, width, ascent, descent))
    return metrics


def read_bitmaps(data, offset):
    t = Table(data, offset)
    count = t.read("i")
    offsets = [t.read("i") for _ in range(count)]
    sizes = [t.read("i") for _ in range(4)]
    start = t.pos
    blob = data[start:start + sizes[t.format & PCF_GLYPH_PAD_MASK]]
    return t.format, offsets, blob


def read_encodings(data, offset):
    t = Table(data, offset)
    min2, max2, min1, max1, _default = t.read("5h")
    glyph_of = {}
    for b1 in range(min1, max1 + 1):
        for b2 in range(min2, max2 + 1):
            index = t.read("H")
            if index != 0xFFFF:
                glyph_of[(b1 << 8) | b2] = index
    return glyph_of


def read_font_ascent(data, offset):
    t = Table(data, offset)
    t.read("8B")                 # the eight flag bytes
    ascent, _descent = t.read("2i")
    return ascent


def glyph_rows(fmt, bitmap_offset, blob, metric, font_ascent):
    """The glyph's 10 rows, bit 5 the leftmost column of the cell."""
    lsb, rsb, _width, ascent, descent = metric
    pad = 1 << (fmt & PCF_GLYPH_PAD_MASK)
    unit = 1 << ((fmt & PCF_SCAN_UNIT_MASK) >> 4)
    msb_bits = bool(fmt & PCF_BIT_MASK)
    msb_bytes = bool(fmt & PCF_BYTE_MASK)
    width = rsb - lsb
    stride = ((width + 7) // 8 + pad - 1) // pad * pad
    rows = [0] * GLYPH_HEIGHT
    for r in range(ascent + descent):
        line = bytearray(blob[bitmap_offset + r * stride:bitmap_offset + (r + 1) * stride])
        if unit > 1 and msb_bits != msb_bytes:
            for u in range(0, len(line), unit):
                line[u:u + unit] = line[u:u + unit][::-1]
        y = font_ascent - ascent + r
        if not 0 <= y < GLYPH_HEIGHT:
            continue
        for c in range(width):
            byte = line[c // 8]
            bit = (byte >> (7 - c % 8)) & 1 if msb_bits else (byte >> (c % 8)) & 1
            x = lsb + c
            if bit and 0 <= x < GLYPH_WIDTH:
                rows[y] |= 1 << (GLYPH_WIDTH - 1 - x)
    return rows


def code_points():
    """Unicode code point shown by each of the 256 codes, None for blank."""
    points = [None] * 256
    for code, point in enumerate(VT100_GRAPHICS, start=1):
        points[code] = point
    for code in list(range(33, 127)) + list(range(161, 256)):
        points[code] = code
    return points


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_FONT
    data = gzip.open(path).read()
    tables = read_tables(data)
    metrics = read_metrics(data, tables[PCF_METRICS])
    fmt, offsets, blob = read_bitmaps(data, tables[PCF_BITMAPS])
    glyph_of = read_encodings(data, tables[PCF_BDF_ENCODINGS])
    accel = tables.get(PCF_BDF_ACCELERATORS, tables.get(PCF_ACCELERATORS))
    font_ascent = read_font_ascent(data, accel)

    glyphs = []
    for code, point in enumerate(code_points()):
        if code == 0:
            glyphs.append(PLACEHOLDER)
        elif point is None:
            glyphs.append([0] * GLYPH_HEIGHT)
        elif point not in glyph_of:
            sys.exit("font has no glyph for U+%04X (code %d)" % (point, code))
        else:
            index = glyph_of[point]
            glyphs.append(glyph_rows(fmt, offsets[index], blob, metrics[index], font_ascent))

    out = sys.stdout
    out.write("// Generated by tools/font_from_pcf.py from the X11 misc-fixed 6x10 font\n"
              "// (public domain). Do not edit; run the generator instead.\n"
              "//\n"
              "// 256 glyphs of 10 rows, top row first; bit 5 is the leftmost column.\n"
              "// 1-31 VT100 special graphics, 33-126 ASCII, 161-255 Latin-1, 0 a dotted\n"
              "// placeholder, 32, 127 and 128-160 blank.\n"
              "#include \"frontend/font_6x10.h\"\n\n"
              "const uint8_t font_6x10[FONT_6X10_GLYPHS * FONT_6X10_HEIGHT] = {\n")
    for code, rows in enumerate(glyphs):
        point = code_points()[code]
        if code == 0:
            name = "placeholder"
        elif point is None:
            name = "blank"
        else:
            name = "U+%04X" % point
        out.write("    " + ", ".join("0x%02X" % r for r in rows) + ",  // %3d %s\n" % (code, name))
    out.write("};\n")


if __name__ == "__main__":
    main()
