// Where the desktop program keeps the user's files.
//
// Installed or run from the build, the program's own files (pictures,
// keypad skins, help, our boot ROM and the demo cartridge) lie in a
// program folder: beside the binary in the build tree, or in
// <prefix>/share/colecowiz beside <prefix>/bin. The user's files (the
// per-game folders, saves, settings, screenshots, roms/ and the user's own
// coleco.rom) go to the data folder $XDG_DATA_HOME/colecowiz, by default
// ~/.local/share/colecowiz, which the first start creates with a copy of
// the program's files. A file already in the data folder is never
// replaced, so the user's BIOS, skins and edits stay.
//
// Started inside a program folder (the current folder holds default.rom
// and graphics/), the program uses that folder as it is: portable, as on
// the handheld, and as the tests and tools run it.
#pragma once

#include <string>

constexpr const char *DATA_FOLDER_NAME = "colecowiz";

// Whether `folder` holds default.rom and a graphics/ folder.
bool data_folder_is_program_folder(const std::string &folder);

// The data folder from the environment: $XDG_DATA_HOME/colecowiz when that
// is an absolute path, otherwise $HOME/.local/share/colecowiz. Empty when
// neither is set.
std::string data_folder_user_path();

// The program folder that goes with the binary at `binary`: its own folder
// when that is a program folder, otherwise ../share/colecowiz from there.
// Empty when neither is one.
std::string data_folder_shipped_path(const std::string &binary);

// Creates `target` (and its parents) when missing, copies into it every
// file and folder of `shipped` it does not have yet, and makes the
// per-game folders. The binary, hidden files and the per-game folders of
// `shipped` are not copied. false, with the reason in `why`, when a folder
// cannot be made or a file cannot be copied.
bool data_folder_prepare(const std::string &shipped, const std::string &target, std::string *why);

// The whole choice for a start: stays in the current folder when it is a
// program folder, or when the binary has no program folder to fill a data
// folder from; otherwise prepares the data folder and changes into it.
// false with the reason in `why`.
bool data_folder_enter(std::string *why);
