// The joystick reader on any text: only its two fields may change.
#include <cstring>

#include "frontend/settings.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_machine_once();
    const int32_t speed_limiter = settings.cv_speed_limiter;
    const int32_t ntsc = settings.cv_ntsc;
    fuzz_require(joy_load_file(fuzz_write_file(data, size, ".joy")) == 0, "an existing file did not load");
    fuzz_require(settings.cv_speed_limiter == speed_limiter && settings.cv_ntsc == ntsc,
                 "a field outside the joystick file changed");
    return 0;
}
