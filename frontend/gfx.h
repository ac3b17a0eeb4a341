// Drawing primitives on the handheld's 320x240 RGB565 screen: pixels,
// boxes, the 6x10 font, the full-screen pictures and the current
// background that menu text is drawn over and erased back to.
//
// Pixels are written straight into the screen surface's memory, rows 320
// pixels apart, without locking (it is a software surface). Each call clips
// its rectangle to the screen once, so a caller's stray coordinate cannot
// write outside the surface; there is no per-pixel test.
//
// Text is Latin-1; gfx_draw_text_bg and gfx_print also decode the two-byte
// UTF-8 forms of U+0080 to U+00FF. Text wraps to its start column when it
// reaches the right edge and stops when the next line would not fit.
#pragma once

#include <cstdint>

struct SDL_Surface;

constexpr int GFX_SCREEN_WIDTH = 320;
constexpr int GFX_SCREEN_HEIGHT = 240;

// The font in use.
struct GfxFont {
    const uint8_t *glyphs;   // height bytes per code, code 0 first
    int width;               // pixels, at most 8
    int height;              // rows
};

extern GfxFont gfx_font;

// Address of the screen pixel (x, y).
uint16_t *gfx_pixel_address(int x, int y);

// First pixel of row y of a 16-bit surface (rows are pitch bytes apart).
uint16_t *gfx_surface_row(const SDL_Surface *surface, int y);

// Screen pixel value of a colour; each component is taken modulo 256.
// Before the screen exists this is RGB565, the handheld's format.
uint16_t gfx_map_rgb(int r, int g, int b);

void gfx_clear_screen(uint16_t colour);

// Fills the screen black and flips, twice, so neither display page keeps a
// stale picture.
void gfx_clear_both_buffers();

// Pixels x..x+w and y..y+h inclusive; nothing when w or h is negative.
void gfx_fill_box(int x, int y, int w, int h, uint16_t colour);

// One glyph of the current font at (x, y): set bits in fg when draw_fg,
// clear bits in bg when draw_bg, other pixels left as they are.
void gfx_draw_glyph(int x, int y, uint16_t fg, uint16_t bg, uint8_t code, bool draw_fg, bool draw_bg);

// Text without decoding; clear glyph bits leave the screen as it is.
void gfx_draw_text(int x, int y, const char *text, uint16_t colour);

// Decoded text on a solid background colour.
void gfx_draw_text_bg(int x, int y, const char *text, uint16_t fg, uint16_t bg);

// Decoded text over the current background (black when there is none):
// the text routine of every menu and dialog.
void gfx_print(int x, int y, const char *text, uint16_t colour);

// Pixels x..x+w and y..y+h inclusive taken back from the current
// background (black when there is none).
void gfx_restore_box(int x, int y, int w, int h);

// Latin-1 code of the UTF-8 pair lead, next: lead 0xC2 gives next, lead
// 0xC3 gives next | 0x40, any other lead 0.
uint8_t gfx_latin1_from_utf8(uint8_t lead, uint8_t next);

// Installs the built-in 6x10 font.
void gfx_select_font();

// Shows "./background.png" (black when missing) and makes it the current
// background; the first call also loads "./thumb.png".
void gfx_draw_menu_background();

// Shows "./help.png" and makes it the current background.
void gfx_show_help_image();

// Shows "./splash.png"; the current background stays.
void gfx_show_splash();

// The picture the main menu shows for a save slot without a thumbnail;
// nullptr before the menu background was first drawn or when missing.
SDL_Surface *gfx_thumb_placeholder();

// Copies the whole surface to the screen with its top-left corner at (x, y).
void gfx_blit(int x, int y, SDL_Surface *surface);

// Screen colour of the current background's pixel (x, y); black outside
// the picture or when there is none.
uint16_t gfx_background_pixel(int x, int y);

// Shows the finished screen (platform_flip).
void gfx_flip();
