// Reading the command line and printing the help.
#include "frontend/command_line.h"

#include <cstring>
#include <string>

#include "platform/keyboard.h"

CommandLine command_line_parse(int argc, char **argv) {
    CommandLine command = {COMMAND_RUN, nullptr, {}};
    bool options_done = false;
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (!options_done && (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0)) {
            command.kind = COMMAND_HELP;
            return command;
        }
        if (!options_done && strcmp(arg, "--") == 0) {
            options_done = true;
        } else if (!options_done && arg[0] == '-' && arg[1] != '\0') {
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
    fputs("Usage: colecowiz [PATH]\n"
          "       colecowiz --help\n"
          "\n"
          "A ColecoVision emulator. PATH is a cartridge (\".rom\", \".col\", or a \".zip\"\n"
          "holding one) or a saved state (\".stz\", \".sta\") to start at once; without\n"
          "it the program starts with its main menu. The user's files (saves,\n"
          "settings, screenshots, the roms/ folder and coleco.rom, the console's BIOS)\n"
          "are kept in $XDG_DATA_HOME/colecowiz (~/.local/share/colecowiz); started\n"
          "in a folder that holds default.rom and graphics/, the program uses that\n"
          "folder instead. CV_SCALE (1 to 8) sets the window's scale.\n",
          to);
}

// What each handheld button (SDL joystick button number) does in the game
// with the default key map.
struct CommandButton {
    int button;
    const char *name;      // the handheld's
    const char *in_game;
};

static const CommandButton COMMAND_BUTTONS[] = {
    {0, "d-pad up", "joystick up"},
    {6, "d-pad right", "joystick right"},
    {4, "d-pad down", "joystick down"},
    {2, "d-pad left", "joystick left"},
    {14, "X", "fire button 1"},
    {13, "B", "fire button 2"},
    {12, "A", "keypad *"},
    {15, "Y", "keypad #"},
    {18, "JOY_FIRE", "fire button 1"},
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
    {KEYBOARD_QUIT, "", "leave the program"},
};

// Every key that plays `button`, joined with ", ".
static std::string command_keys_of(int button) {
    std::string keys;
    for (const KeyboardKey &key : keyboard_keys) {
        if (key.button == button) {
            if (!keys.empty()) {
                keys += ", ";
            }
            keys += key.label;
        }
    }
    return keys;
}

void command_line_print_help(FILE *to) {
    command_line_print_usage(to);
    fprintf(to, "\nKeys:\n  %-26s %-12s %s\n", "key", "button", "in the game");
    for (const CommandButton &row : COMMAND_BUTTONS) {
        fprintf(to, "  %-26s %-12s %s\n", command_keys_of(row.button).c_str(), row.name, row.in_game);
    }
    fputs("\nA gamepad plays the same buttons as joystick 0.\n", to);
}
