// The core options: the video standard, the Super Game Module and the
// border. A change of region or border changes the picture's timing or
// size, which the frontend is told of (libretro_core.cpp).
#include <cstring>

#include "libretro/libretro_core.h"

static const retro_variable LIBRETRO_VARIABLES[] = {
    {"colecowiz_region", "Region; NTSC|PAL"},
    {"colecowiz_sgm", "Super Game Module; enabled|disabled"},
    {"colecowiz_border", "Border; enabled|disabled"},
    {nullptr, nullptr},
};

void libretro_options_declare(LibretroCore *core) {
    core->environment(RETRO_ENVIRONMENT_SET_VARIABLES, const_cast<retro_variable *>(LIBRETRO_VARIABLES));
}

// The option's value when the frontend has one, else `fallback`.
static int libretro_option(LibretroCore *core, const char *key, const char *on, int fallback) {
    retro_variable variable = {key, nullptr};
    if (!core->environment(RETRO_ENVIRONMENT_GET_VARIABLE, &variable) || !variable.value) {
        return fallback;
    }
    return std::strcmp(variable.value, on) == 0 ? 1 : 0;
}

bool libretro_options_read(LibretroCore *core) {
    const int ntsc = libretro_option(core, "colecowiz_region", "NTSC", core->ntsc);
    const int sgm = libretro_option(core, "colecowiz_sgm", "enabled", core->sgm);
    const int border = libretro_option(core, "colecowiz_border", "enabled", core->border);
    const bool resized = ntsc != core->ntsc || border != core->border;
    if (core->loaded && ntsc != core->ntsc) {
        machine_set_video_standard(core->machine, ntsc);
    }
    const bool replugged = core->loaded && sgm != core->sgm;
    if (replugged) {
        machine_set_sgm(core->machine, sgm);
    }
    core->ntsc = ntsc;
    core->sgm = sgm;
    core->border = border;
    if (replugged) {
        libretro_memory_declare(core);   // the map's extent follows the module
    }
    return resized;
}
