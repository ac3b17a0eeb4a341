// The file browser: every file the user picks (a cartridge, a save state,
// a keyboard, joystick, cheat or settings file) is picked here. A caller
// names the kind it wants; the browser opens the folder last used for that
// kind, lists its sub-folders and the matching files (".zip" archives too,
// where a cartridge may be inside), and lets the user walk the folders
// below the working directory, jump to an entry by its first letter typed
// on the on-screen keypad, delete a file, and choose one, which is then
// handed to the loader of its kind.
//
// While the cursor rests on a file, the first line of its game's comment
// text and the thumbnail of one of its save states are shown beside the
// list.
//
// Paths are as long as the system allows (PATH_MAX); a step that would make
// one longer is refused with a message, never cut into another path.
#pragma once

#include <climits>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/browser.h"

struct App;

constexpr int BROWSER_FOLDER_COUNT = 6;     // cartridge, state, keyboard, joystick, cheat, settings
constexpr int BROWSER_PATH_SIZE = PATH_MAX;
constexpr int BROWSER_WINDOW = 20;          // entries shown at once
constexpr int BROWSER_NAME_WIDTH = 28;
constexpr int BROWSER_LIST_Y = 15;
constexpr int BROWSER_PREVIEW_X = 170;
constexpr int BROWSER_PREVIEW_Y = 125;
constexpr int BROWSER_COMMENT_X = 10;
// The last line text is drawn on: the text routines stop at y 230.
constexpr int BROWSER_COMMENT_Y = 229;
constexpr int BROWSER_COMMENT_LINE = 59;    // characters read from a comment file

// The previews of a folder: a game's name in lower case (games match
// without regard to ASCII case) to the file in "txt/" or "save/" that gives
// its preview. One listing of the folder fills it; a lookup is one probe.
using PreviewIndex = std::unordered_map<std::string, std::string>;

// What the browser keeps for the whole run.
struct BrowserState {
    bool folders_set;                                       // the folders are set on the first browse
    char folders[BROWSER_FOLDER_COUNT][BROWSER_PATH_SIZE];  // each ends with "/"
    FileKind kind;                                          // the kind being browsed
    int32_t selection;                                      // kept from one browse to the next
    int32_t letter_found;                                   // last type-ahead result, -1 none
    int letter;                                             // and its letter
    PreviewIndex comments;                                  // rebuilt at every browse
    PreviewIndex thumbs;
};

// Nothing browsed yet.
void browser_state_init(BrowserState *state);

// Lets the user pick a file of `kind` and loads it with the loader of the
// file's own kind (a ".zip" only when cartridges are browsed). 1 loaded,
// -1 the file is gone or did not load, 0 cancelled. Waits until no button
// is held before it starts and before it returns.
int32_t browser_choose_file(App *app, FileKind kind);

// The browser loop on `folder` (in and out, BROWSER_PATH_SIZE bytes). 1: the chosen
// file's path is in `out_path` and its folder in `folder`. 0: cancelled;
// `folder` then changed only when a delete was asked for.
int32_t browser_run(App *app, char *out_path, char *folder);

// Fills the entry store from `folder` for the kind being browsed: ".."
// first (except at "./"), then the sub-folders and the matching files
// sorted; hidden names are left out; every entry, however many.
void browser_read_dir(App *app, const char *folder);

// Type-ahead: the entry whose name starts with `letter` (a to z as
// capitals); with `again` and the same letter as last time, the next
// entry when it starts with it too. -1 when none does.
int32_t browser_find_letter(App *app, int letter, bool again);

// The preview indexes of "<HomeDir>/txt" and "<HomeDir>/save".
void preview_index_comments(App *app);
void preview_index_thumbs(App *app);

// The first line (at most 59 characters) of the comment of the game a
// browsed file names; false when it has none.
bool preview_comment_line(App *app, const char *name, char *out, int size);

// Fills the preview picture with a thumbnail of the game a browsed file
// names; false when there is none.
bool preview_load_thumb(App *app, const char *name);
