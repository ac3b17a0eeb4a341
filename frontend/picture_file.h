// The program's PNG files: the 136x104 thumbnails saved beside the save
// states and the 272x208 screenshots of the game picture, between the
// screen's 16-bit surfaces and the files.
//
// Writing widens each field to 8 bits by shifting (white 0xFFFF becomes
// 248, 252, 248); reading maps 8-bit components to the screen's format.
#pragma once

#include <cstdint>
#include <vector>

struct App;
struct SDL_Surface;

// Writes the whole 16-bit surface as an 8-bit RGB PNG. 1 on success, 0 on
// failure (the previous file of that name is then kept).
int picture_write_png(SDL_Surface *surface, const char *path);

// Reads a PNG into the top-left corner of the 16-bit surface; pixels
// outside the picture are left as they were. 0, with the surface untouched,
// when the file is missing, not a PNG, damaged, or larger than the surface.
int picture_read_png(SDL_Surface *surface, const char *path);

// The 2:1 down-sampled thumbnail of the current game picture, the size of
// a slot's thumbnail surface: its RGB pixels and its PNG bytes, made before
// anything is written, so a save can put it in place together with its state.
struct PictureThumbnail {
    int width, height;
    std::vector<uint8_t> rgb;
    std::vector<uint8_t> png;
};

// False when there is no game picture (no screen) or no PNG could be made.
bool picture_make_thumbnail(App *app, const SDL_Surface *like, PictureThumbnail *thumbnail);

// The thumbnail's pixels into `surface` (the one it was made like).
void picture_show_thumbnail(SDL_Surface *surface, const PictureThumbnail &thumbnail);

// Makes the thumbnail of the current game picture in surface (136x104) and
// writes it to path; 1 on success, 0 on failure.
int picture_save_thumbnail(App *app, SDL_Surface *surface, const char *path);

// Writes the current game picture to "<HomeDir>/scr/screenshot_<n>.png",
// n one past the highest number there, never over an existing file; the
// counter then holds n + 1. 1 when the file was written, 0 when it could not be.
int picture_save_screenshot(App *app);

// The screenshot counter one past the highest numbered screenshot file, so
// that a new run goes on from there (0 when there is none).
void picture_continue_screenshots(App *app);
