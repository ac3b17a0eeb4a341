// The program's PNG files: the 136x104 thumbnails saved beside the save
// states and the 272x208 screenshots of the game picture, between the
// screen's 16-bit surfaces and the files.
//
// Writing widens each field to 8 bits by shifting (white 0xFFFF becomes
// 248, 252, 248); reading maps 8-bit components to the screen's format.
#pragma once

struct App;
struct SDL_Surface;

constexpr int PICTURE_SCREENSHOT_COUNT = 10;   // screenshot_0.png .. screenshot_9.png

// Writes the whole 16-bit surface as an 8-bit RGB PNG. 1 on success, 0 on
// failure (the previous file of that name is then kept).
int picture_write_png(SDL_Surface *surface, const char *path);

// Reads a PNG into the top-left corner of the 16-bit surface; pixels
// outside the picture are left as they were. 0, with the surface untouched,
// when the file is missing, not a PNG, damaged, or larger than the surface.
int picture_read_png(SDL_Surface *surface, const char *path);

// Makes the 2:1 down-sampled thumbnail of the current game picture in
// surface (136x104) and writes it to path; the result of picture_write_png.
int picture_save_thumbnail(App *app, SDL_Surface *surface, const char *path);

// Writes the current game picture to "<HomeDir>/scr/screenshot_<n>.png",
// n the screenshot counter, which then moves on (9 wraps to 0).
void picture_save_screenshot(App *app);
