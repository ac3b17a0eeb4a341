// The per-game settings lines that choose what is plugged into the
// controller ports, and the device names of the command line:
//
//   cv_controller1=N   cv_controller2=N
//
// N: 0 hand controller (the default), 1 Super Action Controller, 2 steering
// wheel (port 1 only), 3 roller controller (core/controllers.h). The lines
// follow the settings file's syntax (formats/config_lines.h); a file
// without them, as every file written before them, reads as 0. A value
// that names no device, or the wheel for port 2, reads as 0 too.
// Written only for a port that has something other than the hand
// controller, so the file of a game played with hand controllers stays
// as it was.
//
// On the command line the device is given by name or number:
// "hand", "super-action", "wheel" or "roller", or 0 to 3
// (--controller1=roller).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/controllers.h"
#include "formats/config_lines.h"

constexpr int CONTROLLER_SETTINGS_KEYS = 2;

// The two lines' values, one field per port; names are the file's keys.
struct ControllerSettings {
    int32_t cv_controller1;
    int32_t cv_controller2;
};

// The two keys as rows of a settings table, pointing at the fields of
// `settings`, for a reader that parses the file's other keys with them.
void controller_settings_keys(ControllerSettings *settings, ConfigKey (&keys)[CONTROLLER_SETTINGS_KEYS]);

// Sets every value that names no device for its port to 0.
void controller_settings_keep_in_range(ControllerSettings *settings);

// The two lines of a settings file's text, kept in range; 0 for a line
// that is not there.
ControllerSettings controller_settings_parse(const char *text, size_t size);

// The lines for a settings file, "cv_controller1=3\n" for each port whose
// value is not 0, and a terminating NUL, into `out`; the length without
// the NUL, or 0 when it does not fit (or there is nothing to write).
size_t controller_settings_format(const ControllerSettings &settings, char *out, size_t capacity);

// The device the settings plug into `port` (0 or 1), kept in range.
ControllerDevice controller_settings_device(const ControllerSettings &settings, int port);

// The device a command-line value names for `port`: false for a name or
// number that is no device, or the wheel for port 2.
bool controller_device_from_name(const char *name, int port, ControllerDevice *device);

// The command-line name of a device ("hand" for anything else).
const char *controller_device_name(ControllerDevice device);
