// The devices in the controller ports: which spinner each one brings.
#include "core/controllers.h"

#include "core/machine.h"

// How the device in `port` shows its steps, and how many it raises a frame.
static void controllers_apply(Machine *machine, int port) {
    const ControllerPorts &ports = machine->controller_ports;
    switch (ports.device[port]) {
    case CONTROLLER_SUPER_ACTION:
        spinner_set_mode(&machine->spinners, port, SPINNER_QUADRATURE, SUPER_ACTION_CAP);
        break;
    case CONTROLLER_STEERING_WHEEL:
        spinner_set_mode(&machine->spinners, port, SPINNER_QUADRATURE, WHEEL_CAP);
        break;
    case CONTROLLER_ROLLER:
        if (ports.roller_switch == ROLLER_SWITCH_JOYSTICK) {
            spinner_set_mode(&machine->spinners, port, SPINNER_CONTACTS, 0);
        } else {
            spinner_set_mode(&machine->spinners, port, SPINNER_QUADRATURE, ROLLER_CAP);
        }
        break;
    default:
        spinner_set_mode(&machine->spinners, port, SPINNER_NONE, 0);
        break;
    }
}

bool machine_set_controller_device(Machine *machine, int port, ControllerDevice device) {
    if (port < 0 || port > 1 || device >= CONTROLLER_DEVICE_COUNT) {
        return false;
    }
    // The wheel belongs in port 1: games read it there, and the gear lever
    // on port 2.
    if (device == CONTROLLER_STEERING_WHEEL && port != 0) {
        return false;
    }
    machine->controller_ports.device[port] = device;
    controllers_apply(machine, port);
    return true;
}

ControllerDevice machine_controller_device(const Machine *machine, int port) {
    return static_cast<ControllerDevice>(machine->controller_ports.device[port & 1]);
}

void machine_set_roller_switch(Machine *machine, RollerSwitch position) {
    machine->controller_ports.roller_switch = position == ROLLER_SWITCH_JOYSTICK ? ROLLER_SWITCH_JOYSTICK
                                                                                 : ROLLER_SWITCH_ROLLER;
    for (int port = 0; port < 2; ++port) {
        controllers_apply(machine, port);
    }
}
