// The text syntax shared by the settings, joystick and keyboard-mapping
// files: one "key=value" line per setting, the value in decimal. Works on
// the whole file as a buffer; the program reads and writes the files.
//
// Reading: lines of up to 511 characters (a longer line is taken in pieces,
// each piece a line of its own), cut at the first line feed and the first
// carriage return; a NUL byte ends the line's text, though the line itself
// runs on to its line feed. A UTF-8 byte-order mark at the start of the
// text is skipped. A line whose first character after any blanks (spaces,
// tabs) is "#", or without "=", is skipped. The key is what lies before the
// first "=" without blanks around it, compared ignoring case; the value is
// the rest converted as strtoll does in base 10 (blanks and a sign first,
// stops at the first non-digit, so blanks after it do not matter; no digit
// gives 0). Unknown keys are ignored; a later line for a key wins. Values
// keep the number's low 32 bits and are stored unchecked; the program keeps
// them within its own ranges.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int CONFIG_LINE_SIZE = 512;   // 511 characters and the terminator

// A known key and the field its value goes into.
struct ConfigKey {
    const char *name;
    int32_t *field;
};

// Splits one line (terminator already cut) into key and value; false when
// the line is a comment or has no "=". Cuts `line` at the end of the key.
bool config_split_line(char *line, const char **key, int32_t *value);

// The next line of `text` from *pos into `line`, as fgets into a 512-byte
// buffer reads it from a file of these bytes, then cut at the first line
// feed and the first carriage return; *pos moves past what was taken.
// False at the end of the text. Also used by the cheat file reader.
bool config_next_line(const char *text, size_t size, size_t *pos, char (&line)[CONFIG_LINE_SIZE]);

// Stores the value of every line of a known key of the `size` bytes of text.
void config_parse(const char *text, size_t size, const ConfigKey *keys, int count);

// Writes one "name=value\n" line per key, in table order, and a terminating
// NUL into `out`; the length without the NUL, or 0 when the text and its
// NUL do not fit in `capacity` bytes.
size_t config_format(const ConfigKey *keys, int count, char *out, size_t capacity);

// A capacity that config_format always finds enough for these keys.
size_t config_format_capacity(const ConfigKey *keys, int count);
