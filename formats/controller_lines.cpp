// The cv_controller1/2 settings lines and the devices' command-line names.
#include "formats/controller_lines.h"

#include <strings.h>


// By number, as the settings lines count them.
static const char *const CONTROLLER_NAMES[CONTROLLER_DEVICE_COUNT] = {
    "hand",           // CONTROLLER_HAND
    "super-action",   // CONTROLLER_SUPER_ACTION
    "wheel",          // CONTROLLER_STEERING_WHEEL
    "roller",         // CONTROLLER_ROLLER
};

// Ports count from 0 here, so the wheel (2) fits port 0 and is refused for port 1. The range test
// comes first, which lets callers cast or index with a value that passed.
static bool controller_fits(int32_t value, int port) {
    if (value < 0 || value >= CONTROLLER_DEVICE_COUNT) return false;
    return !(value == CONTROLLER_STEERING_WHEEL && port != 0);
}

// The rows hold pointers into `settings`, not copies, so `settings` must outlive every use of
// `keys`.
void controller_settings_keys(ControllerSettings *settings, ConfigKey (&keys)[CONTROLLER_SETTINGS_KEYS]) {
    keys[0] = {"cv_controller1", &settings->cv_controller1};
    keys[1] = {"cv_controller2", &settings->cv_controller2};
}

void controller_settings_keep_in_range(ControllerSettings *settings) {
    if (!controller_fits(settings->cv_controller1, 0)) settings->cv_controller1 = CONTROLLER_HAND;
    if (!controller_fits(settings->cv_controller2, 1)) settings->cv_controller2 = CONTROLLER_HAND;
}

ControllerSettings controller_settings_parse(const char *text, size_t size) {
    // Both fields start as the hand controller because config_parse leaves the field of a key the
    // text does not name untouched.
    ControllerSettings settings = {CONTROLLER_HAND, CONTROLLER_HAND};
    ConfigKey keys[CONTROLLER_SETTINGS_KEYS];
    controller_settings_keys(&settings, keys);
    config_parse(text, size, keys, CONTROLLER_SETTINGS_KEYS);
    // config_parse stores numbers unchecked: "cv_controller2=2" arrives as 2 and becomes 0 here.
    controller_settings_keep_in_range(&settings);
    return settings;
}

size_t controller_settings_format(const ControllerSettings &settings, char *out, size_t capacity) {
    // The clamping and the non-const field pointers need a copy. A value that fits no device turns
    // into the hand controller in it, and so gets no line.
    ControllerSettings kept = settings;
    controller_settings_keep_in_range(&kept);
    ConfigKey keys[CONTROLLER_SETTINGS_KEYS];
    controller_settings_keys(&kept, keys);
    // Only the ports with something other than a hand controller.
    ConfigKey written[CONTROLLER_SETTINGS_KEYS];
    // With both ports on hand controllers the count stays 0 and the result is 0, the same as for
    // text that does not fit.
    int count = 0;
    for (const ConfigKey &key : keys) {
        if (*key.field != CONTROLLER_HAND) written[count++] = key;
    }
    return config_format(written, count, out, capacity);
}

ControllerDevice controller_settings_device(const ControllerSettings &settings, int port) {
    const int32_t value = port == 0 ? settings.cv_controller1 : settings.cv_controller2;
    // Checked again because the caller may pass settings that were never clamped.
    return controller_fits(value, port) ? static_cast<ControllerDevice>(value) : CONTROLLER_HAND;
}

bool controller_device_from_name(const char *name, int port, ControllerDevice *device) {
    for (int value = 0; value < CONTROLLER_DEVICE_COUNT; ++value) {
        // One digit is enough while there are fewer than ten devices. The whole argument must
        // match, so "3" is the roller but "03" is nothing.
        char digit[2] = {static_cast<char>('0' + value), '\0'};
        if (strcasecmp(name, CONTROLLER_NAMES[value]) == 0 || strcasecmp(name, digit) == 0) {
            // A known device that does not fit the port ends the search, with `*device` left
            // unchanged.
            if (!controller_fits(value, port)) return false;
            *device = static_cast<ControllerDevice>(value);
            return true;
        }
    }
    return false;
}

const char *controller_device_name(ControllerDevice device) {
    return device < CONTROLLER_DEVICE_COUNT ? CONTROLLER_NAMES[device] : CONTROLLER_NAMES[CONTROLLER_HAND];
}
