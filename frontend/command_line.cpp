// Reading the command line and printing the help.
#include "frontend/command_line.h"

#include <cstring>
#include <string>

#include "formats/controller_lines.h"
#include "platform/keyboard.h"

// Turns the program's arguments into one CommandLine record and prints the usage and key help.
// command_line_parse walks argv once and tries each argument as a help request, a controller
// option, the "--" marker, an unknown option and last as the game's path; a help request or the
// first mistake ends the walk. It prints nothing itself: the outcome travels in `kind`, with the
// text for a mistake in `problem`. The help joins fixed descriptions with key labels looked up
// from the keyboard tables while printing.
static const char *const COMMAND_CONTROLLER_OPTIONS[2] = {"--controller1=", "--controller2="};

// A --controllerN=DEVICE option into `command`: false when `arg` is none;
// a device that does not exist (for that port) makes the line wrong.
static bool command_controller_option(const char *arg, CommandLine *command) {
    // `port` counts from 0 while the option names and messages count from 1:
    // "--controller2=roller" fails the first comparison, matches at port 1 and leaves "roller" at
    // arg + length.
    for (int port = 0; port < 2; port++) {
        const size_t length = strlen(COMMAND_CONTROLLER_OPTIONS[port]);
        if (strncmp(arg, COMMAND_CONTROLLER_OPTIONS[port], length) != 0) {
            continue;
        }
        ControllerDevice device;
        if (controller_device_from_name(arg + length, port, &device)) {
            command->controller[port] = device;
        } else {
            command->kind = COMMAND_WRONG;
            // snprintf cuts the message to the size of `problem`, so a very long argument shortens
            // the text instead of overrunning it. The wheel is listed for controller 1 only.
            snprintf(command->problem, sizeof command->problem,
                     "no such device for controller %d: \"%s\" (hand, super-action,%s roller, or 0 to 3)", port + 1,
                     arg + length, port == 0 ? " wheel," : "");
        }
        // True also for a wrong device, since the argument was recognised; the caller therefore
        // has to look at `kind` as well.
        return true;
    }
    return false;
}

CommandLine command_line_parse(int argc, char **argv) {
    // Both controllers start at -1 because 0 is a real device, the hand controller.
    CommandLine command = {COMMAND_RUN, nullptr, {-1, -1}, {}};
    bool options_done = false;
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (!options_done && (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0)) {
            // Arguments are judged left to right: "a.rom --help" gives the help, but "--bogus
            // --help" has already ended as wrong.
            command.kind = COMMAND_HELP;
            return command;
        }
        if (!options_done && command_controller_option(arg, &command)) {
            if (command.kind == COMMAND_WRONG) {
                return command;
            }
        } else if (!options_done && strcmp(arg, "--") == 0) {
            // Whatever follows is taken as a path, so "-- -game.rom" can name a file that starts
            // with a dash; a second "--" would be a path too.
            options_done = true;
        } else if (!options_done && arg[0] == '-' && arg[1] != '\0') {
            // A lone "-" does not come here: the test wants a character after the dash, so it
            // counts as a path.
            command.kind = COMMAND_WRONG;
            snprintf(command.problem, sizeof command.problem, "unknown option \"%s\"", arg);
            return command;
        } else if (command.path != nullptr) {
            command.kind = COMMAND_WRONG;
            snprintf(command.problem, sizeof command.problem, "one game at a time: \"%s\" and \"%s\"",
                     command.path, arg);
            return command;
        } else {
            command.path = arg;
        }
    }
    return command;
}

void command_line_print_usage(FILE *to) {
    // The device names are written out here and again in the parser's message for a wrong device;
    // a change to the devices has to reach both.
    fputs("Usage: colecowiz [--controller1=DEVICE] [--controller2=DEVICE] [PATH]\n"
          "       colecowiz --help\n"
          "\n"
          "A ColecoVision emulator. PATH is a cartridge (\".rom\", \".col\", or a \".zip\"\n"
          "holding one) or a saved state (\".stz\", \".sta\") to start at once; without\n"
          "it the program starts with its main menu. The user's files (saves,\n"
          "settings, screenshots, the roms/ folder and coleco.rom, the console's BIOS)\n"
          "are kept in $XDG_DATA_HOME/colecowiz (~/.local/share/colecowiz); started\n"
          "in a folder that holds default.rom and graphics/, the program uses that\n"
          "folder instead. CV_SCALE (1 to 8) sets the window's scale.\n"
          "\n"
          "--controller1=DEVICE, --controller2=DEVICE plug a device into controller\n"
          "port 1 or 2 for this run, over the game's settings. DEVICE is hand (the hand\n"
          "controller, 0), super-action (the Super Action Controller, 1), wheel (the\n"
          "steering wheel, 2, port 1 only) or roller (the roller controller, 3).\n",
          to);
}

// What each handheld button (SDL joystick button number) does in the game
// with the default key map.
struct CommandButton {
    // Compared with the `button` of keyboard_keys to find the row's keys.
    int button;
    // Empty in the KEYBOARD_ rows, which leaves that column blank.
    const char *name;      // the handheld's
    const char *in_game;
};

static const CommandButton COMMAND_BUTTONS[] = {
    {0, "d-pad up", "joystick up"},
    {6, "d-pad right", "joystick right"},
    {4, "d-pad down", "joystick down"},
    {2, "d-pad left", "joystick left"},
    {14, "X", "right fire"},
    {13, "B", "left fire"},
    {12, "A", "keypad *"},
    {15, "Y", "keypad #"},
    {18, "JOY_FIRE", "left fire"},
    {10, "L shoulder", "held: second layer (keys 0-3, load/save state, frame rate)"},
    {11, "R shoulder", "held: third layer (keys 0, 4, 5, auto-fire, rewind, fast-forward)"},
    {9, "START", "on-screen keypad"},
    {8, "SELECT", "main menu"},
    {16, "volume up", "volume up (hold to repeat)"},
    {17, "volume down", "volume down (hold to repeat)"},
    {KEYBOARD_FULLSCREEN, "", "fullscreen on/off (also Alt+Return)"},
    {KEYBOARD_PAUSE, "", "pause, and go on"},
    {KEYBOARD_REWIND, "", "held: the game runs backwards"},
    {KEYBOARD_FAST_FORWARD, "", "held: fast-forward (also Shift+F)"},
    {KEYBOARD_SCREENSHOT, "", "screenshot (scr/screenshot_<n>.png, never over an older one)"},
    {KEYBOARD_QUIT, "", "leave the program"},
};

// Every key that plays `button`, joined with ", ".
static std::string command_keys_of(int button) {
    std::string keys;
    for (int i = 0; i < KEYBOARD_KEY_COUNT; i++) {
        // Keys whose binding is 0 are left out; a button without any bound key gives an empty
        // string.
        if (keyboard_keys[i].button == button && keyboard_bound_key(i) != 0) {
            if (!keys.empty()) {
                keys += ", ";
            }
            keys += keyboard_bound_label(i);
        }
    }
    return keys;
}

void command_line_print_help(FILE *to) {
    command_line_print_usage(to);
    fprintf(to, "\nKeys:\n  %-26s %-12s %s\n", "key", "button", "in the game");
    for (const CommandButton &row : COMMAND_BUTTONS) {
        // The same column widths as the heading. They are minimums: a longer list of keys is
        // printed whole and pushes the rest of its row to the right. The temporary string lives
        // until fprintf returns.
        fprintf(to, "  %-26s %-12s %s\n", command_keys_of(row.button).c_str(), row.name, row.in_game);
    }
    fputs("\nA gamepad plays the same buttons as joystick 0.\n", to);
    fputs("\nPlayer 2 (controller 2):\n", to);
    for (const KeyboardPlayer2Key &key : keyboard_player2_keys) {
        // Indexed by `key.control`, so the texts must follow the order of the control numbers,
        // whatever order the keys are listed in.
        static const char *const what[KEYBOARD_PLAYER2_KEY_COUNT] = {
            "joystick up", "joystick right", "joystick down", "joystick left",
            "left fire", "right fire", "purple (Super Action)", "blue (Super Action)",
        };
        fprintf(to, "  %-26s %s\n", key.label, what[key.control]);
    }
    fputs("  A second gamepad plays them too: its hat or stick, buttons 0 to 3.\n"
          "\nSpinners (Super Action speed roller, steering wheel, roller controller):\n"
          "  the mouse: across for port 1, up and down for port 2;\n"
          "  Shift (or Q and W held together) with the arrows: right/left port 1,\n"
          "  down/up port 2.\n",
          to);
}
