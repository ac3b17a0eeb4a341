// The screenshot numbers come from the folder itself, not from a counter
// kept somewhere: files the user deleted or renamed, and pictures of older
// runs, are all taken into account at every start.
#include "frontend/screenshot_number.h"

#include <dirent.h>

#include <cstring>

constexpr char SCREENSHOT_PREFIX[] = "screenshot_";
constexpr char SCREENSHOT_SUFFIX[] = ".png";
constexpr int SCREENSHOT_DIGITS_MAX = 9;   // fits an int with room for +1

int screenshot_number_of(const char *name) {
    const size_t prefix = sizeof SCREENSHOT_PREFIX - 1;
    const size_t suffix = sizeof SCREENSHOT_SUFFIX - 1;
    const size_t length = std::strlen(name);
    if (length <= prefix + suffix || std::strncmp(name, SCREENSHOT_PREFIX, prefix) != 0 ||
        std::strcmp(name + length - suffix, SCREENSHOT_SUFFIX) != 0) {
        return -1;
    }
    const size_t digits = length - prefix - suffix;
    if (digits > SCREENSHOT_DIGITS_MAX) {
        return -1;
    }
    int number = 0;
    for (size_t i = prefix; i < prefix + digits; i++) {
        if (name[i] < '0' || name[i] > '9') {
            return -1;
        }
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

int screenshot_next_number(const char *folder) {
    DIR *dir = opendir(folder);
    if (dir == nullptr) {
        return 0;
    }
    int next = 0;
    while (const struct dirent *entry = readdir(dir)) {
        const int number = screenshot_number_of(entry->d_name);
        if (number >= next) {
            next = number + 1;
        }
    }
    closedir(dir);
    return next;
}
