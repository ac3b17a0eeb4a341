/*
 * Moves key tables between memory and text files, building the whole text in memory before any
 * write.
 */
#include "frontend/config_file.h"

#include <vector>

#include "frontend/file_bytes.h"
#include "frontend/save_file.h"

int config_load_file(const char *path, const ConfigKey *keys, int count) {
    std::vector<uint8_t> text;
    if (!file_read(path, CONFIG_FILE_LIMIT, &text)) {
        return 1;
    }
    config_parse(reinterpret_cast<const char *>(text.data()), text.size(), keys, count);
    return 0;
}

int config_save_file(const char *path, const ConfigKey *keys, int count) {
    std::vector<char> text(config_format_capacity(keys, count));
    const size_t length = config_format(keys, count, text.data(), text.size());
    // Zero length is a failure only when there are keys; an empty table rightly gives an empty
    // file.
    if (length == 0 && count > 0) {
        return 1;
    }
    return save_file_write(path, text.data(), length);
}
