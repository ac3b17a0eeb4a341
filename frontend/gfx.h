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
struct App;

constexpr int GFX_SCREEN_WIDTH = 320;
constexpr int GFX_SCREEN_HEIGHT = 240;

// The font in use.
struct GfxFont {
    const uint8_t *glyphs;   // height bytes per code, code 0 first
    int width;               // pixels, at most 8
    int height;              // rows
};

// The built-in 6x10 font, the only one.
extern const GfxFont gfx_font;

// The screen and the pictures drawn on it. Surfaces are made once at start
// and kept for the whole run.
struct Screen {
    SDL_Surface *surface;                    // the 320x240 16-bit screen every part draws into
    SDL_Surface *stretch;                    // 272x208 game picture, screen format
    SDL_Surface *slot_thumbs[5];             // 136x104 each, one per save slot
    SDL_Surface *preview;                    // 136x104, the file browser's preview
    SDL_Surface *background;                 // picture that menu text is drawn over
    SDL_Surface *menu_background;            // "./background.png"
    bool menu_images_tried;                  // the two menu pictures are tried once a run
    SDL_Surface *help_image;                 // "./help.png", tried again while missing
    SDL_Surface *splash_image;               // "./splash.png", likewise
    SDL_Surface *thumb_placeholder;          // "./thumb.png": a slot without a thumbnail
};

// Frees every surface of the screen record, the screen itself through the
// platform that opened it.
void gfx_free_surfaces(App *app);

// Address of the screen pixel (x, y).
uint16_t *gfx_pixel_address(App *app, int x, int y);

// Screen pixel value of a colour; each component is taken modulo 256.
// Before the screen exists this is RGB565, the handheld's format.
uint16_t gfx_map_rgb(App *app, int r, int g, int b);

void gfx_clear_screen(App *app, uint16_t colour);

// Fills the screen black and flips, twice, so neither display page keeps a
// stale picture.
void gfx_clear_both_buffers(App *app);

// Pixels x..x+w and y..y+h inclusive; nothing when w or h is negative.
void gfx_fill_box(App *app, int x, int y, int w, int h, uint16_t colour);

// One glyph of the current font at (x, y): set bits in fg when draw_fg,
// clear bits in bg when draw_bg, other pixels left as they are.
void gfx_draw_glyph(App *app, int x, int y, uint16_t fg, uint16_t bg, uint8_t code, bool draw_fg, bool draw_bg);

// Text without decoding; clear glyph bits leave the screen as it is.
void gfx_draw_text(App *app, int x, int y, const char *text, uint16_t colour);

// Decoded text on a solid background colour.
void gfx_draw_text_bg(App *app, int x, int y, const char *text, uint16_t fg, uint16_t bg);

// Decoded text over the current background (black when there is none):
// the text routine of every menu and dialog.
void gfx_print(App *app, int x, int y, const char *text, uint16_t colour);

// Pixels x..x+w and y..y+h inclusive taken back from the current
// background (black when there is none).
void gfx_restore_box(App *app, int x, int y, int w, int h);

// Latin-1 code of the UTF-8 pair lead, next: lead 0xC2 gives next, lead
// 0xC3 gives next | 0x40, any other lead 0.
uint8_t gfx_latin1_from_utf8(uint8_t lead, uint8_t next);

// Shows "./background.png" (black when missing) and makes it the current
// background; the first call also loads "./thumb.png".
void gfx_draw_menu_background(App *app);

// Shows "./help.png" and makes it the current background.
void gfx_show_help_image(App *app);

// Shows "./splash.png"; the current background stays.
void gfx_show_splash(App *app);

// The picture the main menu shows for a save slot without a thumbnail;
// nullptr before the menu background was first drawn or when missing.
SDL_Surface *gfx_thumb_placeholder(App *app);

// Copies the whole surface to the screen with its top-left corner at (x, y).
void gfx_blit(App *app, int x, int y, SDL_Surface *surface);

// Screen colour of the current background's pixel (x, y); black outside
// the picture or when there is none.
uint16_t gfx_background_pixel(App *app, int x, int y);

// Shows the finished screen (platform_flip).
void gfx_flip(App *app);
