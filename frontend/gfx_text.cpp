// The three text routines share one layout: glyphs left to right from the
// start point, back to the start column one line lower when the next glyph
// would touch the right edge, and an end as soon as the line no longer fits
// above the bottom edge. There is no word wrapping; callers cut their lines.
#include "frontend/gfx.h"

// How the glyph pixels of one text call are painted.
enum GfxInk {
    GFX_INK_TRANSPARENT,   // set bits only
    GFX_INK_SOLID,         // set bits fg, clear bits bg
    GFX_INK_BACKGROUND,    // set bits fg, clear bits the current background
};

struct GfxTextStyle {
    GfxInk ink;
    uint16_t fg;
    uint16_t bg;
    bool decode_utf8;
};

uint8_t gfx_latin1_from_utf8(uint8_t lead, uint8_t next) {
    switch (lead) {
    case 0xC2:
        return next;
    case 0xC3:
        return static_cast<uint8_t>(next | 0x40);
    default:
        return 0;
    }
}

// Set bits in colour, clear bits from the background picture: text over a
// menu picture without a box around it. The cell is restored first, then
// only the set bits are drawn over it; both calls clip to the screen.
static void gfx_draw_glyph_over_background(App *app, int x, int y, uint16_t colour, uint8_t code) {
    gfx_restore_box(app, x, y, gfx_font.width - 1, gfx_font.height - 1);
    gfx_draw_glyph(app, x, y, colour, 0, code, true, false);
}

static void gfx_text_glyph(App *app, int x, int y, uint8_t code, const GfxTextStyle &style) {
    switch (style.ink) {
    case GFX_INK_TRANSPARENT:
        gfx_draw_glyph(app, x, y, style.fg, 0, code, true, false);
        break;
    case GFX_INK_SOLID:
        gfx_draw_glyph(app, x, y, style.fg, style.bg, code, true, true);
        break;
    case GFX_INK_BACKGROUND:
        gfx_draw_glyph_over_background(app, x, y, style.fg, code);
        break;
    }
}

// The next code of text, consuming a two-byte UTF-8 Latin-1 form when
// decoding; a lone lead byte (or a pair that decodes to 0) stands for itself.
static uint8_t gfx_next_code(const uint8_t **text, bool decode_utf8) {
    const uint8_t code = *(*text)++;
    if (decode_utf8 && (code == 0xC2 || code == 0xC3) && **text != 0) {
        const uint8_t latin1 = gfx_latin1_from_utf8(code, **text);
        if (latin1 != 0) {
            (*text)++;
            return latin1;
        }
    }
    return code;
}

static void gfx_text(App *app, int x0, int y, const char *text, const GfxTextStyle &style) {
    const uint8_t *p = reinterpret_cast<const uint8_t *>(text);
    int x = x0;
    while (*p != 0 && y < GFX_SCREEN_HEIGHT - gfx_font.height) {
        gfx_text_glyph(app, x, y, gfx_next_code(&p, style.decode_utf8), style);
        x += gfx_font.width;
        if (x >= GFX_SCREEN_WIDTH - gfx_font.width) {
            x = x0;
            y += gfx_font.height;
        }
    }
}

void gfx_draw_text(App *app, int x, int y, const char *text, uint16_t colour) {
    gfx_text(app, x, y, text, GfxTextStyle{GFX_INK_TRANSPARENT, colour, 0, false});
}

void gfx_draw_text_bg(App *app, int x, int y, const char *text, uint16_t fg, uint16_t bg) {
    gfx_text(app, x, y, text, GfxTextStyle{GFX_INK_SOLID, fg, bg, true});
}

void gfx_print(App *app, int x, int y, const char *text, uint16_t colour) {
    gfx_text(app, x, y, text, GfxTextStyle{GFX_INK_BACKGROUND, colour, 0, true});
}
