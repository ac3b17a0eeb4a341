// The text syntax shared by the settings, joystick and keyboard-mapping
// files: one "key=value" line per setting, the value in decimal.
//
// Reading: lines of up to 511 characters (a longer line is taken in pieces,
// each piece a line of its own), cut at the first line feed and the first
// carriage return; a line starting with "#" or without "=" is skipped. The
// key is everything before the first "=", untrimmed, compared ignoring
// case; the value is the rest converted as strtol does in base 10 (blanks
// and a sign first, stops at the first non-digit, no digit gives 0). Unknown
// keys are ignored; a later line for a key wins. Values are stored unchecked.
#pragma once

#include <cstdint>
#include <cstdio>

constexpr int CONFIG_LINE_SIZE = 512;   // 511 characters and the terminator

// A known key and the field its value goes into.
struct ConfigKey {
    const char *name;
    int32_t *field;
};

// Splits one line (terminator already cut) into key and value; false when
// the line is a comment or has no "=". Cuts `line` at the "=".
bool config_split_line(char *line, const char **key, int32_t *value);

// Reads `file` to its end and stores every value of a known key.
void config_read(FILE *file, const ConfigKey *keys, int count);

// Opens `path` and reads it with config_read; 0, or 1 when it cannot be
// opened (nothing stored).
int config_load_file(const char *path, const ConfigKey *keys, int count);

// Writes the file `path` (through a temporary file, so a failure keeps the
// old one) with one "name=value\n" line per key, in table order. 0, or 1
// when it cannot be written.
int config_save_file(const char *path, const ConfigKey *keys, int count);

// Reads a line of at most 511 characters into `line` and cuts it at the
// first line feed and the first carriage return; false at the end of the
// file. Also used by the cheat file reader.
bool config_read_line(FILE *file, char (&line)[CONFIG_LINE_SIZE]);
