// The list of the games started last, newest first: a text file with one
// full path a line ("recent.txt" in the data folder). Reading is lenient:
// CR-LF or LF line ends, blank lines and lines too long for a path are
// passed over, a path that comes twice is kept once (where it came first),
// and only the first RECENT_MAX are kept. Writing gives LF lines.
#pragma once

#include <climits>
#include <cstddef>
#include <string>
#include <vector>

constexpr int RECENT_MAX = 10;
constexpr size_t RECENT_PATH_MAX = PATH_MAX - 1;   // longer lines are no path

struct RecentList {
    std::vector<std::string> paths;   // newest first, at most RECENT_MAX
};

// The list in `bytes` (a file's content).
RecentList recent_list_parse(const char *bytes, size_t size);

// The file's content for `list`.
std::string recent_list_format(const RecentList &list);

// `path` becomes the newest: moved to the front when it is there already,
// the oldest dropped when the list is full. An empty path, one with a line
// end in it or one too long changes nothing; false then.
bool recent_list_add(RecentList *list, const std::string &path);
