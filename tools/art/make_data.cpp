// Writes the program's pictures into a program folder:
//   make_data <folder>
// splash.png, background.png, help.png, thumb.png, icon.png and the keypad skins
// graphics/default/ and graphics/classic/, twelve pictures each.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "tools/art/art_icon.h"
#include "tools/art/art_keypad.h"
#include "tools/art/art_screens.h"

// mkdir makes a single level, so the parent must already exist. EEXIST counts as success, which
// lets a second run write into the same folders.
static bool make_data_folder(const std::string &path) {
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

static bool make_data_write(const std::string &path, const FrameRgb &picture) {
    if (frame_png_write(path.c_str(), picture)) {
        return true;
    }
    std::fprintf(stderr, "make_data: cannot write %s\n", path.c_str());
    return false;
}

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_data <program folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    // Parent first: "/graphics" can only be made once root exists.
    bool ok = make_data_folder(root) && make_data_folder(root + "/graphics");
    // Each step runs only while ok holds, so after the first failure no further picture is drawn
    // or written; those already on disk stay.
    ok = ok && make_data_write(root + "/splash.png", art_splash());
    ok = ok && make_data_write(root + "/background.png", art_menu_background());
    ok = ok && make_data_write(root + "/help.png", art_help_background());
    ok = ok && make_data_write(root + "/thumb.png", art_thumb_placeholder());
    ok = ok && make_data_write(root + "/icon.png", art_icon());
    // Each name is both the subfolder and the skin asked of art_write_skin, which returns false
    // for one it doesn't know.
    for (const char *skin : {"default", "classic"}) {
        const std::string folder = root + "/graphics/" + skin;
        ok = ok && make_data_folder(folder) && art_write_skin(folder, skin);
    }
    if (!ok) {
        // Follows the line naming the file when make_data_write failed; for a folder or skin
        // failure, this function prints nothing else.
        std::fprintf(stderr, "make_data: failed\n");
        return 1;
    }
    return 0;
}
