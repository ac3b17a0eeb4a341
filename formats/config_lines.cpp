#include "formats/config_lines.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "frontend/save_file.h"

bool config_read_line(FILE *file, char (&line)[CONFIG_LINE_SIZE]) {
    if (fgets(line, sizeof line, file) == nullptr) {
        return false;
    }
    char *end = strchr(line, '\n');
    if (end) *end = '\0';
    end = strchr(line, '\r');
    if (end) *end = '\0';
    return true;
}

bool config_split_line(char *line, const char **key, int32_t *value) {
    if (line[0] == '#') {
        return false;
    }
    char *equals = strchr(line, '=');
    if (equals == nullptr) {
        return false;
    }
    *equals = '\0';
    *key = line;
    // strtol saturates a number too long for a long; the field keeps the
    // low 32 bits of that, like any other value it is given unchecked.
    *value = static_cast<int32_t>(strtol(equals + 1, nullptr, 10));
    return true;
}

void config_read(FILE *file, const ConfigKey *keys, int count) {
    char line[CONFIG_LINE_SIZE];
    while (config_read_line(file, line)) {
        const char *key;
        int32_t value;
        if (!config_split_line(line, &key, &value)) {
            continue;
        }
        for (int k = 0; k < count; ++k) {
            if (strcasecmp(key, keys[k].name) == 0) {
                *keys[k].field = value;
            }
        }
    }
}

int config_load_file(const char *path, const ConfigKey *keys, int count) {
    FILE *file = fopen(path, "r");
    if (file == nullptr) {
        return 1;
    }
    config_read(file, keys, count);
    fclose(file);
    return 0;
}

int config_save_file(const char *path, const ConfigKey *keys, int count) {
    SaveFile save;
    FILE *file = save_file_open(&save, path, "w");
    if (file == nullptr) {
        return 1;
    }
    for (int k = 0; k < count; ++k) {
        if (fprintf(file, "%s=%d\n", keys[k].name, static_cast<int>(*keys[k].field)) < 0) {
            save_file_discard(&save);
            return 1;
        }
    }
    return save_file_commit(&save);
}
