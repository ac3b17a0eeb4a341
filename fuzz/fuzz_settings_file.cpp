// The settings reader on any text: it stores what it finds and applies
// the video standard and the clock, whatever the values.
#include "core/coleco.h"
#include "frontend/settings.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_machine_once();
    fuzz_require(settings_load_file(fuzz_write_file(data, size, ".set")) == 0, "an existing file did not load");
    fuzz_require(settings.cv_ntsc == 0 || settings.cv_ntsc == 1, "video standard not applied");
    fuzz_require(coleco_state.line_cycles == (settings.cv_ntsc ? COLECO_NTSC_LINE_CYCLES : COLECO_PAL_LINE_CYCLES),
                 "timing does not follow cv_ntsc");
    fuzz_require(settings.current_cpu_clock == settings.psp_cpu_clock, "clock not applied");
    fuzz_require(settings.skip_countdown == 0, "frame skip countdown not cleared");
    return 0;
}
