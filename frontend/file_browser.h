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
#include "frontend/buttons.h"
#include "frontend/screen.h"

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

// What the browser screen keeps while it is open.
struct BrowserScreen {
    char folder[BROWSER_PATH_SIZE];   // the folder listed
    int32_t top;                      // first entry shown
    bool again;                       // the last step was a type-ahead letter
    bool keypad_open;
    bool asking;                      // the delete question is up
    bool changed;                     // the selection moved: its preview is to be read
    char shown_folder[BROWSER_PATH_SIZE];   // the folder as the top line names it (anywhere only)
    bool has_thumb;
    bool has_comment;
    char comment[BROWSER_COMMENT_LINE + 1];
    InputRepeat repeat;               // the program's repeat rule on the low 16 bits
    const char *note;                 // a refusal shown in red until the next step, nullptr for none
};

// What the browser keeps for the whole run.
struct BrowserState {
    // The desktop's browser: it goes up past the data folder to any folder
    // ("/" is its top), names the folder it is in on the top line and
    // shows a line of its keys. The handheld's stops at the SD card's
    // program folder ("./").
    bool anywhere;
    bool folders_set;                                       // the folders are set on the first browse
    char folders[BROWSER_FOLDER_COUNT][BROWSER_PATH_SIZE];  // each ends with "/"
    FileKind kind;                                          // the kind being browsed
    int32_t selection;                                      // kept from one browse to the next
    int32_t letter_found;                                   // last type-ahead result, -1 none
    int letter;                                             // and its letter
    PreviewIndex comments;                                  // rebuilt at every browse
    PreviewIndex thumbs;
    BrowserScreen screen;
    // The file chosen (to load) or asked about (to delete): the actions
    // of frontend/app_do_files.h carry them out from here.
    char chosen[BROWSER_PATH_SIZE];
    int32_t result;                                         // of the last browse: 1 loaded, -1 failed, 0 cancelled
};

// The browser as a screen, opened with the FileKind it lists.
extern const ScreenOps SCREEN_OPS_BROWSER;

// Nothing browsed yet; `anywhere` on the desktop.
void browser_state_init(BrowserState *state);

// The folder the browser cannot go above: "/" anywhere, else "./".
bool browser_is_top(const BrowserState &state, const char *folder);


// The folder a kind browses (BrowserState::folders), set on the first use.
char *browser_kind_folder(BrowserState *state, FileKind kind);

// The screen's pieces (frontend/browser_screen.cpp): opening it on `kind`
// (the kind's folder listed, the selection kept within it), one pass of
// input, and its picture.
void browser_open_kind(App *app, FileKind kind, const InputFrame &frame);
ScreenStep browser_update(App *app, InputFrame *frame);
void browser_draw(App *app);

// What a carried-out delete leaves: the entry goes from the list, or it
// stays and the browser says it could not be deleted.
void browser_after_delete(App *app, bool deleted);

// Fills the entry store from `folder` for the kind being browsed: ".."
// first (except at the top, browser_is_top), then the sub-folders and the matching files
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
