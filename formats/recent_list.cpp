// The recent-games list as lines of text.
#include "formats/recent_list.h"

#include <algorithm>

// A path the file can hold: not empty, one line, not too long.
static bool recent_path_fits(const std::string &path) {
    return !path.empty() && path.size() <= RECENT_PATH_MAX && path.find_first_of("\r\n") == std::string::npos;
}

static bool recent_list_has(const RecentList &list, const std::string &path) {
    return std::find(list.paths.begin(), list.paths.end(), path) != list.paths.end();
}

RecentList recent_list_parse(const char *bytes, size_t size) {
    RecentList list;
    size_t start = 0;
    while (start < size && list.paths.size() < static_cast<size_t>(RECENT_MAX)) {
        size_t end = start;
        while (end < size && bytes[end] != '\n') {
            end++;
        }
        size_t length = end - start;
        if (length > 0 && bytes[start + length - 1] == '\r') {
            length--;
        }
        const std::string path(bytes + start, length);
        // A NUL cannot be in a path: such a line is damage, not a game.
        if (recent_path_fits(path) && path.find('\0') == std::string::npos && !recent_list_has(list, path)) {
            list.paths.push_back(path);
        }
        start = end + 1;
    }
    return list;
}

std::string recent_list_format(const RecentList &list) {
    std::string text;
    for (const std::string &path : list.paths) {
        text += path;
        text += '\n';
    }
    return text;
}

bool recent_list_add(RecentList *list, const std::string &path) {
    if (!recent_path_fits(path) || path.find('\0') != std::string::npos) {
        return false;
    }
    std::vector<std::string> &paths = list->paths;
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    paths.insert(paths.begin(), path);
    if (paths.size() > static_cast<size_t>(RECENT_MAX)) {
        paths.resize(RECENT_MAX);
    }
    return true;
}
