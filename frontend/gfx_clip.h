// Clipping a drawing rectangle to the screen, once per call, so that the
// pixel loops after it need no bounds test of their own.
#pragma once

#include <algorithm>

#include "frontend/gfx.h"

// An inclusive rectangle, after clipping to the screen.
struct GfxSpan {
    int x0, y0, x1, y1;
};

// Clips x0..x1, y0..y1 (inclusive) to the screen; false when nothing is left.
inline bool gfx_clip(int x0, int y0, int x1, int y1, GfxSpan *span) {
    span->x0 = std::max(x0, 0);
    span->y0 = std::max(y0, 0);
    span->x1 = std::min(x1, GFX_SCREEN_WIDTH - 1);
    span->y1 = std::min(y1, GFX_SCREEN_HEIGHT - 1);
    return span->x0 <= span->x1 && span->y0 <= span->y1;
}
