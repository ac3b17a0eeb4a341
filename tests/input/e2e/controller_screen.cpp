/*
 * Reads hex digits off a window picture by comparing pixels with shapes cut from frames rendered
 * in this process. controller_screen_learn_digits must succeed first: it fills the shared
 * digit_shapes table that read_digit compares against. A read then goes from
 * controller_screen_read through read_byte to read_digit, each digit cell being reduced to lit or
 * dark pixels. controller_screen_wait repeats capture and read until the expected bytes appear or
 * its time is used up. An unreadable digit turns its whole byte into -1, which compares like any
 * other value.
 */
#include "controller_screen.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/machine.h"
#include "x_session.h"

namespace {

constexpr int DIGIT_WIDTH = 24;              // three 8-pixel tiles
constexpr int DIGIT_HEIGHT = 32;             // four tiles
constexpr int PICTURE_LEFT_ON_SCREEN = 32;   // 24-pixel margin + 8-pixel border
constexpr int PICTURE_TOP_ON_SCREEN = 24;    // 16-pixel margin + 8-pixel border
constexpr int WHITE = 15;

// Picture positions of the eight digits: tile rows 4 and 10, tile columns
// 8 and 11 (keypad byte) and 19 and 22 (joystick byte).
constexpr int ROW_Y[2] = {4 * 8, 10 * 8};
constexpr int BYTE_X[2] = {8 * 8, 19 * 8};

// The on-screen keypad's corner during the game, and its size.
constexpr int KEYPAD_LEFT = 140, KEYPAD_TOP = 25, KEYPAD_SIZE = 150;

struct DigitShape {
    bool lit[DIGIT_HEIGHT][DIGIT_WIDTH];
};

// Indexed by digit value. Until the shapes are learned all pixels are false, so a wholly dark cell
// would read as 0.
DigitShape digit_shapes[16];

// px and py count from the picture inside the border, hence the two offsets. The test is on the
// colour index, so no palette is needed.
bool frame_lit(const Machine &machine, int px, int py) {
    return machine.vdp.frame[(FRAME_TOP_BORDER + py) * FRAME_WIDTH + FRAME_BORDER + px] == WHITE;
}

// Appends to *bytes. An empty file still returns true, so the caller checks the size itself.
bool read_file(const char *path, std::vector<uint8_t> *bytes) {
    FILE *file = std::fopen(path, "rb");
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

void run_frames(Machine *machine, int count) {
    for (int i = 0; i < count; i++) {
        machine_run_frame(machine);
    }
}

// Lit means the three channels average above 128, so small colour losses in the capture do not
// matter.
bool window_lit(const FrameRgb &window, int sx, int sy) {
    const uint8_t *rgb = &window.rgb[(static_cast<size_t>(sy) * window.width + sx) * 3];
    return rgb[0] + rgb[1] + rgb[2] > 3 * 128;
}

// Covers x 140 to 289 and y 25 to 174. Both joystick bytes (x 184 to 231) lie wholly inside; a
// keypad byte's low digit (x 120 to 143) loses only its last 4 columns.
bool under_keypad(int sx, int sy) {
    return sx >= KEYPAD_LEFT && sx < KEYPAD_LEFT + KEYPAD_SIZE && sy >= KEYPAD_TOP &&
           sy < KEYPAD_TOP + KEYPAD_SIZE;
}

// The digit whose shape matches every visible pixel, -1 when none does or
// too little of it is visible to tell.
int read_digit(const FrameRgb &window, int px, int py, bool keypad_open) {
    int best = -1;
    for (int d = 0; d < 16; d++) {
        bool matches = true;
        int visible = 0;
        for (int y = 0; y < DIGIT_HEIGHT && matches; y++) {
            for (int x = 0; x < DIGIT_WIDTH && matches; x++) {
                const int sx = PICTURE_LEFT_ON_SCREEN + px + x;
                const int sy = PICTURE_TOP_ON_SCREEN + py + y;
                if (keypad_open && under_keypad(sx, sy)) {
                    continue;
                }
                visible++;
                matches = window_lit(window, sx, sy) == digit_shapes[d].lit[y][x];
            }
        }
        // A fully covered cell never mismatches, so the count must reject it: more than 384 of 768
        // pixels have to be visible. The keypad byte's low digit keeps 20 * 32 = 640 and can still
        // be read.
        if (matches && visible > DIGIT_WIDTH * DIGIT_HEIGHT / 2) {
            best = d;
            break;
        }
    }
    return best;
}

int read_byte(const FrameRgb &window, int px, int py, bool keypad_open) {
    const int high = read_digit(window, px, py, keypad_open);
    const int low = read_digit(window, px + DIGIT_WIDTH, py, keypad_open);
    // The shift binds before the or: digits 7 and 5 give 0x75.
    return high < 0 || low < 0 ? -1 : high << 4 | low;
}

}  // namespace

bool ControllerBytes::operator==(const ControllerBytes &other) const {
    return keypad1 == other.keypad1 && joystick1 == other.joystick1 && keypad2 == other.keypad2 &&
           joystick2 == other.joystick2;
}

std::string controller_bytes_text(const ControllerBytes &bytes) {
    char text[64];
    const int values[4] = {bytes.keypad1, bytes.joystick1, bytes.keypad2, bytes.joystick2};
    std::string out = "P1 keypad/joystick, P2 keypad/joystick:";
    for (int value : values) {
        if (value < 0) {
            snprintf(text, sizeof text, " ??");
        } else {
            snprintf(text, sizeof text, " %02X", value);
        }
        out += text;
    }
    return out;
}

// Controller 1's joystick byte reads 0x70 | d when its word holds d in the
// four direction bits, so each frame shows digit d in a known place.
bool controller_screen_learn_digits() {
    std::vector<uint8_t> bios;
    std::vector<uint8_t> cart;
    if (!read_file(CV_ROM_DIR "/boot.rom", &bios) || bios.size() < COLECO_BIOS_SIZE ||
        !read_file(CV_ROM_DIR "/controller_read.rom", &cart) || cart.empty()) {
        return false;
    }
    // The machine is too large for the stack; no colours or sound are needed.
    std::vector<Machine> machines(1);
    Machine *machine = machines.data();
    const MachineDesc desc = {bios.data(), 1, nullptr, PsgSink{}};
    machine_power_on(machine, &desc);
    machine_insert_cart(machine, cart.data(), cart.size());
    machine_reset(machine);
    // Lets the cartridge start and draw its screen before any shape is taken.
    run_frames(machine, 10);
    for (int d = 0; d < 16; d++) {
        // d lands in bits 8 to 11 and the other bits stay set: d = 5 gives 0xF5FF.
        machine->controller[0] = static_cast<ControllerState>(0xF0FF | d << 8);
        run_frames(machine, 2);
        for (int y = 0; y < DIGIT_HEIGHT; y++) {
            for (int x = 0; x < DIGIT_WIDTH; x++) {
                // Cuts out the low digit of controller 1's joystick byte, the one that shows d.
                digit_shapes[d].lit[y][x] = frame_lit(*machine, BYTE_X[1] + DIGIT_WIDTH + x, ROW_Y[0] + y);
            }
        }
    }
    return true;
}

ControllerBytes controller_screen_read(const FrameRgb &window, bool keypad_open) {
    // Positions are fixed for this size, and the check keeps the pixel indexing within the
    // picture.
    if (window.width != 320 || window.height != 240) {
        return {-1, -1, -1, -1};
    }
    return {read_byte(window, BYTE_X[0], ROW_Y[0], keypad_open), read_byte(window, BYTE_X[1], ROW_Y[0], keypad_open),
            read_byte(window, BYTE_X[0], ROW_Y[1], keypad_open), read_byte(window, BYTE_X[1], ROW_Y[1], keypad_open)};
}

// The cartridge's picture does not change there by itself, so a keypad
// picture shows as a large change against a picture taken before.
bool controller_screen_keypad_shown(const FrameRgb &window, const FrameRgb &closed) {
    if (window.width != 320 || window.height != 240 || closed.width != 320 || closed.height != 240) {
        return false;
    }
    int changed = 0;
    for (int sy = KEYPAD_TOP; sy < KEYPAD_TOP + KEYPAD_SIZE; sy++) {
        for (int sx = KEYPAD_LEFT; sx < KEYPAD_LEFT + KEYPAD_SIZE; sx++) {
            const size_t at = (static_cast<size_t>(sy) * window.width + sx) * 3;
            changed += window.rgb[at] != closed.rgb[at] || window.rgb[at + 1] != closed.rgb[at + 1] ||
                       window.rgb[at + 2] != closed.rgb[at + 2];
        }
    }
    // More than 5625 of the 22500 pixels must differ, so a few changed digits are not taken for
    // the keypad.
    return changed > KEYPAD_SIZE * KEYPAD_SIZE / 4;
}

::testing::AssertionResult controller_screen_shows(const ControllerBytes &seen, const ControllerBytes &expected) {
    if (seen == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "screen shows " << controller_bytes_text(seen) << ", expected "
                                         << controller_bytes_text(expected);
}

// With the keypad open, `expected` needs -1 for both joystick bytes, since they are covered.
// step_ms must be above zero or the wait never advances.
ControllerBytes controller_screen_wait(const std::string &window, const ControllerBytes &expected, bool keypad_open,
                                       int timeout_ms, int step_ms, FrameRgb *last) {
    ControllerBytes seen = {-1, -1, -1, -1};
    // Only the sleeps are counted, so slow captures stretch the real wait. With a timeout of 0
    // nothing is captured and all bytes return as -1.
    for (int waited = 0; waited < timeout_ms; waited += step_ms) {
        // A failed capture keeps the bytes read before and just uses up a step.
        if (x_capture(window, last)) {
            seen = controller_screen_read(*last, keypad_open);
            if (seen == expected) {
                break;
            }
        }
        x_sleep_ms(step_ms);
    }
    return seen;
}
