// The settings file reader on any text: it stores what it finds into the
// ten fields of its keys and nothing else, and what it read, written out
// again, reads back to the same fields. The controller lines of the same
// text read as devices that exist for their ports, and read back the same.
#include <cstring>
#include <vector>

#include "formats/controller_lines.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_config_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzSettings read = fuzz_settings_start(1000);
    ConfigKey keys[FUZZ_SETTINGS_KEYS];
    fuzz_settings_keys(&read, keys);
    config_parse(reinterpret_cast<const char *>(data), size, keys, FUZZ_SETTINGS_KEYS);
    fuzz_require(read.untouched == 1010, "a field outside the settings keys changed");

    std::vector<char> text(config_format_capacity(keys, FUZZ_SETTINGS_KEYS));
    const size_t length = config_format(keys, FUZZ_SETTINGS_KEYS, text.data(), text.size());
    fuzz_require(length > 0 && text[length] == '\0', "the settings did not fit their capacity");

    FuzzSettings back = fuzz_settings_start(-5000);
    ConfigKey back_keys[FUZZ_SETTINGS_KEYS];
    fuzz_settings_keys(&back, back_keys);
    config_parse(text.data(), length, back_keys, FUZZ_SETTINGS_KEYS);
    back.untouched = read.untouched;
    fuzz_require(memcmp(&back, &read, sizeof read) == 0, "written settings read back differently");

    const ControllerSettings devices = controller_settings_parse(reinterpret_cast<const char *>(data), size);
    fuzz_require(devices.cv_controller1 >= 0 && devices.cv_controller1 < CONTROLLER_DEVICE_COUNT &&
                     devices.cv_controller2 >= 0 && devices.cv_controller2 < CONTROLLER_DEVICE_COUNT &&
                     devices.cv_controller2 != CONTROLLER_STEERING_WHEEL,
                 "a controller line read as no device for its port");
    char lines[64];
    const size_t written = controller_settings_format(devices, lines, sizeof lines);
    const ControllerSettings devices_back = controller_settings_parse(lines, written);
    fuzz_require(devices_back.cv_controller1 == devices.cv_controller1 &&
                     devices_back.cv_controller2 == devices.cv_controller2,
                 "written controller lines read back differently");
    return 0;
}
