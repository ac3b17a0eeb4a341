// The table of screens: each screen's file gives its ScreenOps and is
// named here once.
#include "frontend/screen.h"

const ScreenOps *screen_ops(ScreenId id) {
    switch (id) {
    default:
        return nullptr;
    }
}
