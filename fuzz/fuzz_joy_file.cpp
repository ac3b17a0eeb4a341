// The joystick file reader on any text: only its two fields may change,
// and what it read, written out again, reads back to the same two.
#include <cstring>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_config_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The fields hold 1000 to 1010 in order, so the two joystick fields start at 1001 and 1009.
    const FuzzSettings start = fuzz_settings_start(1000);
    FuzzSettings read = start;
    ConfigKey keys[FUZZ_JOY_KEYS];
    fuzz_joy_keys(&read, keys);
    config_parse(reinterpret_cast<const char *>(data), size, keys, FUZZ_JOY_KEYS);
    // With the two joystick fields put back, this copy must equal start; the record is all
    // int32_t, with no padding to upset memcmp.
    FuzzSettings others = read;
    others.psp_reverse_analog = start.psp_reverse_analog;
    others.cv_auto_fire_period = start.cv_auto_fire_period;
    fuzz_require(memcmp(&others, &start, sizeof start) == 0, "a field outside the joystick file changed");

    char text[128];
    fuzz_require(config_format_capacity(keys, FUZZ_JOY_KEYS) <= sizeof text, "the joystick capacity grew");
    const size_t length = config_format(keys, FUZZ_JOY_KEYS, text, sizeof text);
    fuzz_require(length > 0, "the joystick file did not fit");
    // A different base shows a key lost in writing: if the input set neither field, read holds
    // 1001 and 1009, while back would keep -4999 and -4991.
    FuzzSettings back = fuzz_settings_start(-5000);
    ConfigKey back_keys[FUZZ_JOY_KEYS];
    fuzz_joy_keys(&back, back_keys);
    config_parse(text, length, back_keys, FUZZ_JOY_KEYS);
    fuzz_require(back.psp_reverse_analog == read.psp_reverse_analog &&
                     back.cv_auto_fire_period == read.cv_auto_fire_period,
                 "a written joystick file read back differently");
    return 0;
}
