// The program's full-screen pictures and the empty-slot placeholder.
// Menus draw text straight over the background and help pictures, so
// those stay dark and even everywhere; only faint lines decorate them.
#pragma once

#include "tools/frame_png.h"

constexpr int ART_SCREEN_WIDTH = 320;
constexpr int ART_SCREEN_HEIGHT = 240;
constexpr int ART_THUMB_WIDTH = 136;
constexpr int ART_THUMB_HEIGHT = 104;

// The start-up screen; the program draws its version at (140, 224) in grey
// over it, so the bottom rows stay black.
FrameRgb art_splash();

// Behind the main menu: labels on the left, slot lines, the slot picture
// at (170, 125).
FrameRgb art_menu_background();

// Behind the help text, the sub-menus, the browser and the editor.
FrameRgb art_help_background();

// Shown for a save slot without a picture.
FrameRgb art_thumb_placeholder();
