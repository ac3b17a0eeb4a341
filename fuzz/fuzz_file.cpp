/*
 * Gives a process one scratch folder, made on first use and removed at normal exit. The writers
 * build a path in that folder, write the whole input there and return the path; a failure on the
 * way goes through one check that prints a message and aborts. The path sits in a single static
 * buffer, so a returned pointer is good only until the next path is built.
 */
#include "fuzz/fuzz_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/coleco.h"
#include "core/vdp_render.h"
#include "frontend/game_path.h"
#include "frontend/settings.h"

static std::string folder;

// At the end of a run (a crash keeps the folder and its last input).
static void fuzz_remove_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

static std::string fuzz_folder() {
    if (folder.empty()) {
        const char *tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/cv_fuzz_XXXXXX";
        // mkdtemp replaces the X's in place, so it needs a writable, NUL-terminated copy.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        fuzz_require(mkdtemp(name.data()) != nullptr, "cannot make the scratch folder");
        folder = name.data();
        // Registered once, since folder is no longer empty on later calls.
        atexit(fuzz_remove_folder);
    }
    return folder;
}

const char *fuzz_write_file(const uint8_t *data, size_t size, const char *extension) {
    return fuzz_write_named((std::string("input") + extension).c_str(), data, size);
}

const char *fuzz_scratch_path(const char *name) {
    static std::string path;
    path = fuzz_folder() + "/" + name;
    return path.c_str();
}

const char *fuzz_write_named(const char *name, const uint8_t *data, size_t size) {
    const char *path = fuzz_scratch_path(name);
    FILE *file = fopen(path, "wb");
    fuzz_require(file != nullptr, "cannot write the scratch file");
    fuzz_require(size == 0 || fwrite(data, 1, size, file) == size, "short write of the scratch file");
    // Buffered bytes may reach the file only here, so a full disk can first show as a failed
    // close.
    fuzz_require(fclose(file) == 0, "cannot close the scratch file");
    return path;
}

void fuzz_require(bool ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "fuzz check failed: %s\n", what);
        // abort skips the atexit handlers, so the folder outlives a failed check.
        abort();
    }
}

void fuzz_machine_once() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    fuzz_require(coleco_allocate(), "no memory for the console");
    fuzz_require(vdp_render_init(), "no memory for the frame");
    snprintf(settings.HomeDir, sizeof settings.HomeDir, "%s", fuzz_folder().c_str());
    snprintf(settings.GameName, sizeof settings.GameName, "fuzz");
    game_files_make_folders();
}
