// Finding and writing the tagged sections after the extension.
#include "formats/state_section.h"

#include <zlib.h>

#include <cstring>

#include "formats/state_extension.h"

static uint16_t section_get16(const uint8_t *p) { return uint16_t(p[0] | p[1] << 8); }
static uint32_t section_get32(const uint8_t *p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
static void section_put16(uint8_t *p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
static void section_put32(uint8_t *p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = uint8_t(v >> (8 * i));
}

static uint32_t section_crc(const uint8_t *payload, size_t size) {
    return uint32_t(crc32(0, payload, static_cast<uInt>(size)));
}

// The extension's own header says how long it is, so a later version of it
// with a longer payload still puts the sections where they are.
static size_t section_first(const uint8_t *tail, size_t tail_size) {
    if (!state_extension_present(tail, tail_size) || tail_size < STATE_EXTENSION_HEADER_SIZE) {
        return tail_size;
    }
    // 64 bits: on the handheld a size_t would wrap for a huge length.
    const uint64_t length = uint64_t(section_get16(tail + 6)) + section_get32(tail + 8);
    return length < tail_size ? size_t(length) : tail_size;
}

// Walks the whole sections from the first and returns the header of the
// one tagged `tag` (nullptr: none is sought); nullptr when there is none,
// with `*end` at the first byte that does not start a whole section
// (tail_size when they reach the end).
static const uint8_t *section_walk(const uint8_t *tail, size_t tail_size, const uint8_t *tag, size_t *end) {
    size_t at = section_first(tail, tail_size);
    while (tail_size - at >= STATE_SECTION_HEADER_SIZE) {
        const uint8_t *header = tail + at;
        const size_t header_size = section_get16(header + 6);
        const size_t payload_size = section_get32(header + 8);
        const size_t left = tail_size - at;
        if (header_size < STATE_SECTION_HEADER_SIZE || header_size > left || payload_size > left - header_size) {
            break;   // not a whole section: not ours
        }
        if (tag != nullptr && memcmp(header, tag, 4) == 0) {
            *end = at;
            return header;
        }
        at += header_size + payload_size;
    }
    *end = at;
    return nullptr;
}

bool state_section_find(const uint8_t *tail, size_t tail_size, const uint8_t (&tag)[4], StateSection *out) {
    size_t at = 0;
    const uint8_t *header = section_walk(tail, tail_size, tag, &at);
    if (header == nullptr) {
        return false;
    }
    const size_t header_size = section_get16(header + 6);
    *out = StateSection{section_get16(header + 4), uint16_t(header_size), section_get32(header + 12),
                        header + header_size, section_get32(header + 8)};
    return true;
}

static size_t section_end(const uint8_t *tail, size_t tail_size) {
    size_t at = 0;
    section_walk(tail, tail_size, nullptr, &at);
    return at;
}

bool state_sections_whole(const uint8_t *tail, size_t tail_size) {
    return section_end(tail, tail_size) == tail_size;
}

bool state_section_cut(const uint8_t *tail, size_t tail_size, const uint8_t (&tag)[4]) {
    if (!state_extension_present(tail, tail_size)) return false;
    const size_t at = section_end(tail, tail_size);
    return tail_size - at >= sizeof tag && memcmp(tail + at, tag, sizeof tag) == 0;
}

bool state_section_crc_ok(const StateSection &section) {
    return section_crc(section.payload, section.payload_size) == section.crc;
}

size_t state_section_write(uint8_t *out, const uint8_t (&tag)[4], uint16_t version, const uint8_t *payload,
                           size_t size) {
    memcpy(out, tag, sizeof tag);
    section_put16(out + 4, version);
    section_put16(out + 6, uint16_t(STATE_SECTION_HEADER_SIZE));
    section_put32(out + 8, uint32_t(size));
    section_put32(out + 12, section_crc(payload, size));
    memcpy(out + STATE_SECTION_HEADER_SIZE, payload, size);
    return STATE_SECTION_HEADER_SIZE + size;
}
