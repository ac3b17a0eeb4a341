// The recent-games reader on any bytes: at most ten paths, each one line
// that fits, none twice, and what it read, written out again, reads back
// the same.
#include <algorithm>

#include "formats/recent_list.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const RecentList list = recent_list_parse(reinterpret_cast<const char *>(data), size);
    fuzz_require(list.paths.size() <= static_cast<size_t>(RECENT_MAX), "more than ten recent games");
    for (size_t i = 0; i < list.paths.size(); i++) {
        const std::string &path = list.paths[i];
        fuzz_require(!path.empty() && path.size() <= RECENT_PATH_MAX, "a recent path of no or too much length");
        fuzz_require(path.find_first_of(std::string("\r\n\0", 3)) == std::string::npos, "a line end in a path");
        fuzz_require(std::count(list.paths.begin(), list.paths.end(), path) == 1, "a recent game twice");
    }
    const std::string text = recent_list_format(list);
    fuzz_require(recent_list_parse(text.data(), text.size()).paths == list.paths, "the list read back differently");
    return 0;
}
