// The settings lines that choose the controller devices, and the devices'
// command-line names.
#include "formats/controller_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how the controller settings travel between text, numbers and device values. One test
// parses text into a number per port and casts that number to the expected device. Another formats
// settings, then parses the result and compares it with the range-corrected original. The last
// turns command-line names into devices. Each test walks a constant table and shares no mutable
// state, so a new case is usually one more row.
struct ParseRow {
    const char *what;
    std::string text;
    // These serve both as the stored setting and, cast to ControllerDevice, as the device, so
    // setting numbers and enum values have to stay equal.
    int32_t port1, port2;
};

// The wheel, 2, is accepted in port 1 only. In port 2 it reads as 0, just as 4 and -1 do in the
// row after it.
const ParseRow PARSE_ROWS[] = {
    {"an older file without the lines", "cv_ntsc=1\ncv_sgm_off=1\n", 0, 0},
    {"an empty file", "", 0, 0},
    {"the Super Action Controller in both", "cv_controller1=1\ncv_controller2=1\n", 1, 1},
    {"the wheel and the hand controller with the gear", "cv_controller1=2\ncv_controller2=0\n", 2, 0},
    {"the roller in both, among other lines", "cv_ntsc=0\ncv_controller2=3\ncv_vsync=1\ncv_controller1=3\n", 3, 3},
    {"the wheel in port 2 is no device", "cv_controller2=2\n", 0, 0},
    {"a number of no device", "cv_controller1=4\ncv_controller2=-1\n", 0, 0},
    {"written by hand: case and blanks", " CV_Controller1 = 1 \r\n", 1, 0},
    {"a later line wins", "cv_controller1=3\ncv_controller1=1\n", 1, 0},
    {"a comment is skipped", "#cv_controller1=3\n", 0, 0},
};

TEST(ControllerLines, SettingsTextReadsAsTheDevicesPerPort) {
    for (const ParseRow &row : PARSE_ROWS) {
        SCOPED_TRACE(row.what);
        const ControllerSettings s = controller_settings_parse(row.text.data(), row.text.size());
        EXPECT_EQ(s.cv_controller1, row.port1);
        EXPECT_EQ(s.cv_controller2, row.port2);
        // Ports are numbered from 0 here, while the setting names count from 1.
        EXPECT_EQ(controller_settings_device(s, 0), ControllerDevice(row.port1));
        EXPECT_EQ(controller_settings_device(s, 1), ControllerDevice(row.port2));
    }
}

struct FormatRow {
    const char *what;
    ControllerSettings settings;
    std::string text;
};

// A 0 produces no line, because a missing line already reads back as 0.
const FormatRow FORMAT_ROWS[] = {
    {"hand controllers write nothing", {0, 0}, ""},
    {"the wheel", {2, 0}, "cv_controller1=2\n"},
    {"port 2 alone", {0, 1}, "cv_controller2=1\n"},
    {"the roller", {3, 3}, "cv_controller1=3\ncv_controller2=3\n"},
    {"out of range is written as the hand controller", {9, 2}, ""},
};

TEST(ControllerLines, OnlyPortsWithoutAHandControllerAreWrittenAndReadBack) {
    for (const FormatRow &row : FORMAT_ROWS) {
        SCOPED_TRACE(row.what);
        char out[64];
        const size_t length = controller_settings_format(row.settings, out, sizeof out);
        EXPECT_EQ(std::string(out, length), row.text);
        // The row {9, 2} writes no text, which parses as 0 and 0. The copy must therefore be
        // brought into range first, turning both the 9 and port 2's wheel into 0, before it can
        // equal what was read back.
        ControllerSettings kept = row.settings;
        controller_settings_keep_in_range(&kept);
        const ControllerSettings back = controller_settings_parse(out, length);
        EXPECT_EQ(back.cv_controller1, kept.cv_controller1);
        EXPECT_EQ(back.cv_controller2, kept.cv_controller2);
    }
    // One line such as "cv_controller1=3\n" takes 17 characters, so not even the first fits in 10.
    // The result must be 0, not the length of a cut-off line.
    char tiny[10];
    EXPECT_EQ(controller_settings_format({3, 3}, tiny, sizeof tiny), 0u) << "no room";
}

struct NameRow {
    const char *name;
    int port;
    bool known;
    ControllerDevice device;
};

const NameRow NAME_ROWS[] = {
    {"hand", 0, true, CONTROLLER_HAND},
    {"super-action", 1, true, CONTROLLER_SUPER_ACTION},
    {"Wheel", 0, true, CONTROLLER_STEERING_WHEEL},
    {"wheel", 1, false, CONTROLLER_HAND},          // port 1 only
    {"roller", 1, true, CONTROLLER_ROLLER},
    {"3", 0, true, CONTROLLER_ROLLER},
    {"1", 1, true, CONTROLLER_SUPER_ACTION},
    {"2", 1, false, CONTROLLER_HAND},
    {"4", 0, false, CONTROLLER_HAND},
    {"", 0, false, CONTROLLER_HAND},
    {"trackball", 0, false, CONTROLLER_HAND},
    {"roller ", 0, false, CONTROLLER_HAND},
};

TEST(ControllerLines, CommandLineNamesTheDevices) {
    for (const NameRow &row : NAME_ROWS) {
        SCOPED_TRACE(row.name);
        // Rows with known false expect CONTROLLER_HAND, so a refused name must not leave another
        // device here.
        ControllerDevice device = CONTROLLER_HAND;
        EXPECT_EQ(controller_device_from_name(row.name, row.port, &device), row.known);
        EXPECT_EQ(device, row.device);
    }
    // Port 0 is used throughout because the wheel's name is refused for port 1. The cast relies on
    // the device values running from 0 without gaps.
    for (int d = 0; d < CONTROLLER_DEVICE_COUNT; ++d) {
        ControllerDevice back = CONTROLLER_HAND;
        EXPECT_TRUE(controller_device_from_name(controller_device_name(ControllerDevice(d)), 0, &back));
        EXPECT_EQ(back, ControllerDevice(d));
    }
}

}  // namespace
