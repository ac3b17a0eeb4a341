// Finding, making and filling the data folder.
#include "frontend/data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "frontend/file_bytes.h"

// The folders of the user's own files, made in the data folder and never
// copied from a program folder (the build's may hold someone's saves).
static const char *const DATA_USER_FOLDERS[] = {"save", "set", "cht", "joy", "kbd", "txt", "scr", "roms"};
// The program itself, in the build's program folder.
constexpr const char *DATA_BINARY_NAME = "colecowiz";

static bool data_exists(const std::string &path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

bool data_folder_is_program_folder(const std::string &folder) {
    struct stat status;
    return stat((folder + "/default.rom").c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           file_is_folder((folder + "/graphics").c_str());
}

std::string data_folder_user_path() {
    const char *xdg = getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/" + DATA_FOLDER_NAME;
    }
    const char *home = getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/" + DATA_FOLDER_NAME;
    }
    return "";
}

static std::string data_parent(const std::string &path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string data_folder_shipped_path(const std::string &binary) {
    const std::string folder = data_parent(binary);
    if (data_folder_is_program_folder(folder)) {
        return folder;
    }
    const std::string installed = data_parent(folder) + "/share/" + DATA_FOLDER_NAME;
    return data_folder_is_program_folder(installed) ? installed : "";
}

static bool data_fail(std::string *why, const std::string &what, const std::string &path) {
    *why = what + " " + path + ": " + strerror(errno);
    return false;
}

// The folder and every missing parent.
static bool data_make_folders(const std::string &path, std::string *why) {
    if (file_is_folder(path.c_str())) {
        return true;
    }
    const std::string parent = data_parent(path);
    if (parent != path && !data_make_folders(parent, why)) {
        return false;
    }
    if (mkdir(path.c_str(), 0755) != 0 && !(errno == EEXIST && file_is_folder(path.c_str()))) {
        return data_fail(why, "can't make the folder", path);
    }
    return true;
}

static bool data_write_all(int fd, const char *bytes, ssize_t count) {
    while (count > 0) {
        const ssize_t written = write(fd, bytes, static_cast<size_t>(count));
        if (written <= 0) {
            return false;
        }
        bytes += written;
        count -= written;
    }
    return true;
}

// Puts the finished copy in place unless a file of that name is there by
// now: another instance started at the same time copied it first, which
// is as good as our own copy and is never replaced. A link fails rather
// than replacing; a file system without links gets the rename.
static bool data_put_in_place(const std::string &temp, const std::string &to) {
    if (link(temp.c_str(), to.c_str()) == 0 || errno == EEXIST) {
        unlink(temp.c_str());
        return true;
    }
    return rename(temp.c_str(), to.c_str()) == 0;
}

// Copies through a temporary file of a name no other instance uses
// ("<to>.tmp" and six letters of mkstemp), put in place at the end, so a
// copy cut short never leaves a half file that a later start would take
// as complete, and two instances starting together never take each
// other's copy away.
static bool data_copy_file(const std::string &from, const std::string &to, std::string *why) {
    const int in = open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        return data_fail(why, "can't read", from);
    }
    std::string temp = to + ".tmpXXXXXX";
    const int out = mkostemp(&temp[0], O_CLOEXEC);
    if (out < 0 || fchmod(out, 0644) != 0) {
        data_fail(why, "can't write", temp);
        if (out >= 0) {
            close(out);
            unlink(temp.c_str());
        }
        close(in);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    ssize_t got = 0;
    while (ok && (got = read(in, buffer, sizeof buffer)) > 0) {
        ok = data_write_all(out, buffer, got);
    }
    ok = ok && got == 0;
    ok = close(out) == 0 && ok;
    close(in);
    if (!ok || !data_put_in_place(temp, to)) {
        data_fail(why, "can't copy", from + " to " + to);
        unlink(temp.c_str());
        return false;
    }
    return true;
}

static bool data_is_user_folder(const char *name) {
    for (const char *folder : DATA_USER_FOLDERS) {
        if (strcmp(name, folder) == 0) {
            return true;
        }
    }
    return false;
}

// Copies what `to` lacks of `from`, folders included; `top` is true for the
// program folder itself, whose binary and per-game folders stay behind.
static bool data_copy_missing(const std::string &from, const std::string &to, bool top, std::string *why) {
    DIR *dir = opendir(from.c_str());
    if (dir == nullptr) {
        return data_fail(why, "can't read the folder", from);
    }
    bool ok = true;
    while (ok) {
        const dirent *entry = readdir(dir);
        if (entry == nullptr) {
            break;
        }
        const char *name = entry->d_name;
        if (name[0] == '.' || (top && (strcmp(name, DATA_BINARY_NAME) == 0 || data_is_user_folder(name)))) {
            continue;
        }
        const std::string source = from + "/" + name;
        const std::string target = to + "/" + name;
        if (file_is_folder(source.c_str())) {
            ok = data_make_folders(target, why) && data_copy_missing(source, target, false, why);
        } else if (!data_exists(target)) {
            ok = data_copy_file(source, target, why);
        }
    }
    closedir(dir);
    return ok;
}

bool data_folder_prepare(const std::string &shipped, const std::string &target, std::string *why) {
    if (!data_make_folders(target, why) || !data_copy_missing(shipped, target, true, why)) {
        return false;
    }
    for (const char *folder : DATA_USER_FOLDERS) {
        if (!data_make_folders(target + "/" + folder, why)) {
            return false;
        }
    }
    return true;
}

static std::string data_binary_path() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return "";
    }
    path[length] = '\0';
    return path;
}

bool data_folder_enter(std::string *why) {
    if (data_folder_is_program_folder(".")) {
        return true;
    }
    // A binary without a program folder of its own (one built but not
    // assembled, or a test's) has nothing to fill a data folder with: it
    // runs in the current folder, whose missing files start-up reports.
    const std::string shipped = data_folder_shipped_path(data_binary_path());
    if (shipped.empty()) {
        return true;
    }
    const std::string target = data_folder_user_path();
    if (target.empty()) {
        *why = "neither XDG_DATA_HOME nor HOME is set: there is no folder for the user's files";
        return false;
    }
    if (!data_folder_prepare(shipped, target, why)) {
        return false;
    }
    if (chdir(target.c_str()) != 0) {
        return data_fail(why, "can't change to", target);
    }
    return true;
}
