#include "test_app.h"

#include <cstdio>
#include <vector>

#include "platform/platform.h"

std::string test_rom_path(const char *stem) {
    return std::string(CV_ROM_DIR) + "/" + stem + ".rom";
}

static bool test_read(const std::string &path, std::vector<uint8_t> *bytes) {
    FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    uint8_t chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes->insert(bytes->end(), chunk, chunk + got);
    }
    std::fclose(file);
    return true;
}

App *test_app_new() {
    App *app = new App();
    if (!app_create(app)) {
        app_destroy(app);
        delete app;
        return nullptr;
    }
    return app;
}

void test_app_delete(App *app) {
    if (app == nullptr) {
        return;
    }
    // The audio thread mixes from the App's feed: it stops first.
    if (app->audio.open.load()) {
        audio_close(&app->audio);
    }
    keypad_release(app);
    gfx_free_surfaces(app);
    app_destroy(app);
    delete app;
}

bool test_app_power_on(App *app, const char *cart_stem) {
    std::vector<uint8_t> bios;
    if (!test_read(test_rom_path("boot"), &bios) || bios.size() < COLECO_BIOS_SIZE) {
        return false;
    }
    app_machine_power_on(app, bios.data());
    if (cart_stem != nullptr) {
        std::vector<uint8_t> cart;
        if (!test_read(test_rom_path(cart_stem), &cart)) {
            return false;
        }
        machine_insert_cart(app->machine, cart.data(), cart.size());
        machine_reset(app->machine);
    }
    return true;
}

bool test_app_open_screen(App *app) {
    static bool started = false;
    if (!started) {
        if (!platform_start()) {
            return false;
        }
        started = true;
    }
    app->screen.surface = platform_open_screen();
    if (app->screen.surface == nullptr) {
        return false;
    }
    app_create_surfaces(app);
    return true;
}
