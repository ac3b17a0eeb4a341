/*
 * Builds, powers and tears down an App for tests. test_app_new comes first and test_app_delete
 * last, with power-on and the screen optional between them. The polling wait is put into the
 * shared platform table and stays there for later tests.
 */
#include "test_app.h"

#include <vector>

#include "frontend/file_bytes.h"
#include "platform/platform.h"

std::string test_rom_path(const char *stem) {
    return std::string(CV_ROM_DIR) + "/" + stem + ".rom";
}

int test_wait_by_polling(SDL_Event *event, uint32_t timeout_ms) {
    const uint32_t start = platform.ticks_ms();
    for (;;) {
        // Polled before the clock is checked, so a timeout of 0 still picks up an event already
        // waiting.
        if (platform.poll_event(event)) {
            return 1;
        }
        // Read every time: the scripted clocks move on at each reading.
        const uint32_t spent = platform.ticks_ms() - start;
        // The unsigned difference survives a clock wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        if (timeout_ms != PLATFORM_WAIT_FOREVER && spent >= timeout_ms) {
            return 0;
        }
    }
}

App *test_app_new() {
    platform.wait_event = test_wait_by_polling;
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
    app_release_screen(app);
    app_destroy(app);
    delete app;
}

bool test_app_power_on(App *app, const char *cart_stem) {
    std::vector<uint8_t> bios;
    // A short file is refused because app_machine_power_on gets a bare pointer with no length.
    if (!file_read(test_rom_path("boot").c_str(), COLECO_BIOS_SIZE, &bios) || bios.size() < COLECO_BIOS_SIZE) {
        return false;
    }
    app_machine_power_on(app, bios.data());
    if (cart_stem != nullptr) {
        std::vector<uint8_t> cart;
        if (!file_read(test_rom_path(cart_stem).c_str(), COLECO_CART_SIZE, &cart)) {
            return false;
        }
        machine_insert_cart(app->machine, cart.data(), cart.size());
        machine_reset(app->machine);
    }
    return true;
}

bool test_app_open_screen(App *app) {
    // Set only after a successful start, so a failed one is tried again on the next call.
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
