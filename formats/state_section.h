// Sections after the save state's extension: each part of the machine that
// the record and the extension have no room for brings its own, so one
// part's new fields never change another's layout. A file holds the
// record, the extension (formats/state_extension.h) and then any number of
// sections, each
//
// | offset | size | content |
// |--------|------|---------|
// | 0      | 4    | tag, four ASCII letters naming the part |
// | 4      | 2    | the section's version |
// | 6      | 2    | header size, 16 |
// | 8      | 4    | payload length |
// | 12     | 4    | CRC-32 of the payload |
// | 16     | ...  | payload |
//
// little-endian. A reader skips sections whose tag it does not know, and
// stops at bytes that do not make a whole section (a tail that is not ours,
// as after the record alone). A known section that is there must be
// valid: its owner checks version, length, checksum and values.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t STATE_SECTION_HEADER_SIZE = 16;

// One section found in a file.
struct StateSection {
    uint16_t version;
    uint16_t header_size;
    uint32_t crc;                // as written in the header
    const uint8_t *payload;
    size_t payload_size;
};

// The first whole section tagged `tag` among those after the extension
// that starts `tail` (the bytes after the record); false when the tail has
// no extension or no such section.
bool state_section_find(const uint8_t *tail, size_t tail_size, const uint8_t (&tag)[4], StateSection *out);

// Whether the tail after the record is the extension (when there is one)
// and then whole sections to its very end, nothing else: what a writer of
// these sections leaves, so a stream that must hold only them can be told
// from one cut or damaged after them.
bool state_sections_whole(const uint8_t *tail, size_t tail_size);

// Whether the whole sections after the extension are followed by the
// start of one tagged `tag` cut short: for a section whose absence would
// let a state load where it must not, a cut file is a damaged one.
bool state_section_cut(const uint8_t *tail, size_t tail_size, const uint8_t (&tag)[4]);

// Whether a found section's payload matches its checksum.
bool state_section_crc_ok(const StateSection &section);

// Writes a section around `payload` into `out` (STATE_SECTION_HEADER_SIZE
// + size bytes); the count written.
size_t state_section_write(uint8_t *out, const uint8_t (&tag)[4], uint16_t version, const uint8_t *payload,
                           size_t size);
