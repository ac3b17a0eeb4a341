// The desktop program's command line: `colecowiz [OPTIONS] [PATH]`, where
// PATH is a cartridge (".rom", ".col", or a ".zip" holding one) or a saved
// state (".stz", ".sta") to start at once instead of the main menu, and
// `colecowiz --help`, which prints the usage and the keys. The options
// --controller1=DEVICE and --controller2=DEVICE plug a device into a port
// for the run (hand, super-action, wheel (port 1 only), roller, or 0 to
// 3; formats/controller_lines.h), over what the game's settings say.
#pragma once

#include <cstdio>

enum CommandKind {
    COMMAND_RUN,     // start, with `path` when one was given
    COMMAND_HELP,    // print the help and leave
    COMMAND_WRONG,   // `problem` says what is wrong with the arguments
};

struct CommandLine {
    CommandKind kind;
    const char *path;      // the game to start with (points into argv), nullptr when none
    int controller[2];     // ControllerDevice given for port 1 and 2, -1 when none
    char problem[160];
};

CommandLine command_line_parse(int argc, char **argv);

// "Usage: colecowiz [PATH]" and what it means.
void command_line_print_usage(FILE *to);

// The usage, then every key of the desktop keyboard with the handheld
// button it plays and what that does in the game with the default key map.
void command_line_print_help(FILE *to);
