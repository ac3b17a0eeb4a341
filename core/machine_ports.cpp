// The console's port map and the two controllers.
//
// Only the low byte of a port number reaches the decoder, and of it only
// bits 7-5 choose the chip; inside the video block bit 0 chooses data or
// control, inside the controller block bit 1 chooses the controller.
#include "core/machine.h"
#include "core/machine_sgm.h"

constexpr uint8_t COLECO_PORT_BLOCK_MASK = 0xE0;
constexpr uint8_t COLECO_PORT_KEYPAD_MODE = 0x80;     // write: controllers report the keypad half
constexpr uint8_t COLECO_PORT_VIDEO = 0xA0;           // even: data, odd: control/status
constexpr uint8_t COLECO_PORT_JOYSTICK_MODE = 0xC0;   // write: controllers report the joystick half
constexpr uint8_t COLECO_PORT_CONTROLLERS = 0xE0;     // read: controllers, write: sound chip
constexpr uint8_t COLECO_PORT_VIDEO_CONTROL = 0x01;
constexpr uint8_t COLECO_PORT_SECOND_CONTROLLER = 0x02;
constexpr uint8_t COLECO_PORT_OPEN_BUS = 0xFF;

// Both halves read bits 4 and 5 as 1 (the spinner's, core/spinner.h) and
// bit 7 as 0; bit 6 is the half's fire button and bits 0-3 its directions
// or key code.
constexpr uint8_t COLECO_CONTROLLER_DATA_BITS = 0x4F;
constexpr uint8_t COLECO_CONTROLLER_HIGH_BITS = 0x30;

// The code the keypad half reports for each key index of a controller word
// (0-9 digits, 10 "*", 11 "#", 12 USER1, 13 USER2, 14-15 no key), as the
// controller's key matrix encodes them.
const uint8_t keypad_code_table[16] = {
    10,  // 0
    13,  // 1
    7,   // 2
    12,  // 3
    2,   // 4
    3,   // 5
    14,  // 6
    5,   // 7
    1,   // 8
    11,  // 9
    9,   // *  (pins 2 and 4 low)
    6,   // #  (pins 1 and 3 low)
    8,   // USER1
    4,   // USER2
    15,  // no key
    15,  // no key
};

static uint8_t coleco_read_controller(const Machine *machine, int index) {
    const ControllerState w = machine->controller[index];
    uint8_t half;
    if (machine->joystick_mode) {
        half = static_cast<uint8_t>(w >> 8);
    } else {
        half = static_cast<uint8_t>(keypad_code_table[w & 0x0F] | (w & 0xF0));
    }
    return static_cast<uint8_t>((half & COLECO_CONTROLLER_DATA_BITS) | COLECO_CONTROLLER_HIGH_BITS);
}

uint8_t ColecoBus::port_read(uint8_t port) {
    switch (port & COLECO_PORT_BLOCK_MASK) {
    case COLECO_PORT_VIDEO:
        return (port & COLECO_PORT_VIDEO_CONTROL) ? vdp_read_status(&machine->vdp) : vdp_read_data(&machine->vdp);
    case COLECO_PORT_CONTROLLERS: {
        const int index = (port & COLECO_PORT_SECOND_CONTROLLER) ? 1 : 0;
        return spinner_read(machine, index, coleco_read_controller(machine, index));
    }
    default: {
        uint8_t value = COLECO_PORT_OPEN_BUS;   // the module's ports lie outside the console's blocks
        machine_sgm_port_read(machine, port, &value);
        return value;
    }
    }
}

void ColecoBus::port_write(uint8_t port, uint8_t value) {
    switch (port & COLECO_PORT_BLOCK_MASK) {
    case COLECO_PORT_KEYPAD_MODE:
        machine->joystick_mode = 0;
        break;
    case COLECO_PORT_VIDEO:
        if (port & COLECO_PORT_VIDEO_CONTROL) {
            vdp_write_control(&machine->vdp, value);
        } else {
            vdp_write_data(&machine->vdp, value);
        }
        break;
    case COLECO_PORT_JOYSTICK_MODE:
        machine->joystick_mode = 1;
        break;
    case COLECO_PORT_CONTROLLERS:
        machine_psg_port_write(machine, value);
        break;
    default:
        machine_sgm_port_write(machine, port, value);   // the module's, or nothing wired
        break;
    }
}
