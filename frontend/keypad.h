// The on-screen keypad: a 3x3 grid of cells drawn over the picture, each
// cell holding four characters, one per face button (Y, A, X, B). The d-pad
// picks the cell, the right shoulder held switches to capitals or symbols,
// the left shoulder flips between the letter page and the number page.
// In the game it types the console's keypad keys; in the browser, the
// keyboard menu and the comment editor it is the text-entry keyboard.
//
// Its look is a skin: a folder under "./graphics/" with twelve PNG images,
// three per layer (cursor in the centre, cursor on an outer cell, and the
// highlighted cells as 3x3 tiles of 64x64). The images are about 150 pixels
// square with the cells 43 pixels apart. A missing "./graphics/" folder, a
// folder without skins or a missing image is a failed start (the program
// ends with status 1); no partial skin is ever used.
#pragma once

#include <cstdint>

#include "frontend/action.h"

struct SDL_Surface;
struct App;

constexpr int KEYPAD_LAYERS = 4;       // (2 x page + right shoulder held) mod 4
constexpr int KEYPAD_ROWS = 3;
constexpr int KEYPAD_COLUMNS = 3;
constexpr int KEYPAD_CELL_CODES = 5;   // Y, A, X, B, then a closing 0
constexpr int KEYPAD_IMAGE_COUNT = 12;
constexpr int KEYPAD_IMAGES_PER_LAYER = 3;
constexpr int KEYPAD_IMAGE_CENTRE = 0;     // within a layer: cursor on the centre cell
constexpr int KEYPAD_IMAGE_OUTER = 1;      // cursor on any other cell
constexpr int KEYPAD_IMAGE_TILES = 2;      // highlighted cells, 3x3 tiles
constexpr int KEYPAD_SIZE = 150;           // placement assumes images of this size
constexpr int KEYPAD_CELL_STEP = 43;       // pixels between cells on the keypad
constexpr int KEYPAD_TILE_SIZE = 64;       // a highlighted cell in the tile image
constexpr int KEYPAD_MAX_SKINS = 128;
constexpr int KEYPAD_PROBLEM_SIZE = 600;             // a message with two full paths
constexpr const char *KEYPAD_SKIN_DIR = "./graphics/";

// Character codes per layer, row, column and face button; 0 types nothing.
// The control codes of layer 2 are editing commands for the text-entry
// users; in the game they type nothing.
extern const uint32_t keypad_layout[KEYPAD_LAYERS][KEYPAD_ROWS][KEYPAD_COLUMNS][KEYPAD_CELL_CODES];

// Image names below the skin folder, in loading order; image k belongs to
// layer k / 3.
extern const char *const keypad_image_names[KEYPAD_IMAGE_COUNT];

struct KeypadState {
    int32_t col;                  // highlighted cell, 0..2
    int32_t row;
    int32_t page;                 // 0 letters, 1 numbers
    int32_t r_held;               // right shoulder held at the last input step
    int32_t last_mask;            // previous mask without directions and right shoulder
    int32_t dirty;                // the picture must be redrawn
    int32_t skin_last;            // index of the last skin name
    int32_t skin_index;           // skin in use, -1 before the first scan
    int32_t rescan;               // the next load scans "./graphics/" first
    int32_t skin_loaded;
    SDL_Surface *images[KEYPAD_IMAGE_COUNT];
    SDL_Surface *target;          // surface the keypad is drawn on
    int32_t x;                    // top-left corner on the target
    int32_t y;
    int32_t key_down;             // in-game: a console key is being held
    uint32_t last_time;           // in-game: microseconds of the last step
    int32_t held_key;             // in-game: the ConsoleKey held
    int32_t active;               // 1 while the in-game keypad is open; the presentation then draws it
    char *skin_names[KEYPAD_MAX_SKINS];  // skin folders found by the last scan, heap copies
    char problem[KEYPAD_PROBLEM_SIZE];   // why the last load failed, full paths and all
};

constexpr KeypadState KEYPAD_STATE_START = {1, 1, 0, 0, 0, 1, 0, -1, 1, 0, {}, nullptr, 0, 0, 0, 0, 0, 0, {}, {}};

// The layer shown: (2 x page + right shoulder held) mod 4.
int keypad_layer(const KeypadState *keypad);

// Lists the skin folders of "./graphics/" into skin_names (sorted as the
// browser sorts, at most 128) and picks "default/" (any case) or the first
// one, unless the current index is still valid. Symbolic links to folders
// count as folders. None: "no keyboard skin in ./graphics/ directory !" on
// standard output, the folder's full path and why (it cannot be opened, and
// the system's reason, or it holds no skin folder) in `problem` and on
// standard error, and false.
bool keypad_scan_skins(App *app);

// Loads the current skin's twelve pictures (scanning first when asked to);
// nothing when a skin is loaded. A missing one: "can't load image <path>"
// on standard output, the picture's full path and SDL_image's reason in
// `problem` and on standard error, no picture kept, and false.
bool keypad_load_skin(App *app);

// Frees the twelve pictures; the skin is no longer loaded.
void keypad_free_skin(App *app);

// Frees the pictures and the skin names: nothing of the keypad is left.
void keypad_release(App *app);

// keypad_free_skin, then keypad_load_skin: a changed skin_index takes effect.
bool keypad_reload_skin(App *app);

// Makes surface the keypad's target, corner at (width - 150, height - 150).
void keypad_init(App *app, SDL_Surface *surface);

// Corner at (target width + dx - 150, target height + dy - 150).
void keypad_place(App *app, int dx, int dy);

// Draws the keypad at its placement and clears dirty: the layer's centre or
// outer picture whole, then the highlighted tile over the cursor's cell.
void keypad_draw(App *app);

// The keypad's input half (frontend/keypad_input.cpp): the input step the
// text-entry screens share, and the in-game keypad that types the console's
// keypad keys.

constexpr int KEYPAD_RESULT_NONE = 0;     // nothing typed
constexpr int KEYPAD_RESULT_SELECT = 1;   // leave to the main menu
constexpr int KEYPAD_RESULT_START = 2;    // close the keypad
constexpr uint32_t KEYPAD_POLL_US = 150000;    // the in-game keypad polls at most this often
constexpr uint32_t KEYPAD_PRESS_US = 300000;   // a typed key stays down just over this

// One input step on a ButtonMask: the d-pad picks the cell, the right
// shoulder the capital or symbol layer, the left one flips the page, a face
// button types the cell's character. Returns KEYPAD_RESULT_NONE, _SELECT,
// _START or a character code. A button counts only when the step before saw
// every button released but the d-pad and the right shoulder.
int keypad_input(App *app, uint32_t mask);

// The in-game keypad's step, run on a START press and then every frame while
// it is active. Digits, "*" and "$" (the pound key) typed on it press the
// console's keypad keys of the active controller for 300 ms; START closes
// it, SELECT leaves to the main menu (the action returned).
AppAction keypad_game_step(App *app);
