// The desktop's data folder with real folders on disk: which folder a
// start uses, the first start's copy of the program's files, a later
// start that keeps every file the user has, and the failures.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/command_line.h"
#include "frontend/data_folder.h"
#include "app_test_support.h"

namespace {

// The temporary stream is closed at the end of the statement, so the text can be read back by the
// next one. An existing file is replaced.
void write_text(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A missing file reads as an empty text, so comparing with a non-empty text also proves that the
// file is there.
std::string read_text(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool is_folder(const std::string &path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// True for a folder as well as a file; a stat that fails for whatever reason counts as not there.
bool exists(const std::string &path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// A small program folder as the build assembles one: the binary, the
// pictures, a skin, help, boot ROM and demo, and per-game folders holding
// somebody's files that are not the program's to hand out.
void make_program_folder(const std::string &dir) {
    // mkdir makes one level at a time, so the parent of `dir` has to exist already, and "graphics"
    // stands before "graphics/default" in the list.
    mkdir(dir.c_str(), 0755);
    for (const char *folder : {"graphics", "graphics/default", "save", "set", "roms", "scr"}) {
        mkdir((dir + "/" + folder).c_str(), 0755);
    }
    // Nearly every file gets a text of its own, so a test can tell from the contents which one was
    // copied.
    write_text(dir + "/colecowiz", "binary");
    write_text(dir + "/default.rom", "demo");
    write_text(dir + "/coleco.rom", "boot rom");
    write_text(dir + "/help.txt", "help");
    write_text(dir + "/splash.png", "splash");
    write_text(dir + "/graphics/default/nums.png", "skin");
    // The save, the game and the note are bait: together with the binary they must not turn up in
    // a data folder.
    write_text(dir + "/save/sav_default_0.stz", "a build's save");
    write_text(dir + "/roms/game.rom", "a build's game");
    write_text(dir + "/.coleco_rom_ours", "note");
}

// make_program_folder makes only save, set, scr and roms of these, so cht, joy, kbd and txt can't
// come from copying and have to be made by data_folder_prepare itself.
const char *const PER_GAME_FOLDERS[] = {"save", "set", "cht", "joy", "kbd", "txt", "scr", "roms"};

TEST(DataFolder, FirstStartCopiesTheProgramsFilesAndMakesTheFolders) {
    ScratchDir scratch;
    const std::string shipped = scratch.file("share");
    make_program_folder(shipped);
    // Nothing of home/.local/share exists yet, so the call has to make every level of the path.
    const std::string data = scratch.file("home/.local/share/colecowiz");
    std::string why;
    ASSERT_TRUE(data_folder_prepare(shipped, data, &why)) << why;
    EXPECT_EQ(read_text(data + "/default.rom"), "demo");
    EXPECT_EQ(read_text(data + "/coleco.rom"), "boot rom");
    EXPECT_EQ(read_text(data + "/help.txt"), "help");
    EXPECT_EQ(read_text(data + "/splash.png"), "splash");
    EXPECT_EQ(read_text(data + "/graphics/default/nums.png"), "skin");
    for (const char *folder : PER_GAME_FOLDERS) {
        EXPECT_TRUE(is_folder(data + "/" + folder)) << folder;
    }
    EXPECT_FALSE(exists(data + "/colecowiz")) << "the binary stays where it is";
    EXPECT_FALSE(exists(data + "/save/sav_default_0.stz")) << "the build's saves are not the user's";
    EXPECT_FALSE(exists(data + "/roms/game.rom"));
    EXPECT_FALSE(exists(data + "/.coleco_rom_ours"));
    // A finished start leaves no temporary copy beside the file.
    EXPECT_FALSE(exists(data + "/coleco.rom.tmp"));
    EXPECT_TRUE(data_folder_is_program_folder(data)) << "a data folder is a program folder itself";
}

TEST(DataFolder, ALaterStartKeepsEveryFileTheUserHas) {
    ScratchDir scratch;
    const std::string shipped = scratch.file("share");
    make_program_folder(shipped);
    const std::string data = scratch.file("data");
    std::string why;
    ASSERT_TRUE(data_folder_prepare(shipped, data, &why)) << why;
    // The user's state between the two starts: two shipped files with other contents, two files
    // the program never had, and below one shipped file deleted. The second call has to treat each
    // kind differently.
    write_text(data + "/coleco.rom", "the user's BIOS");
    write_text(data + "/graphics/default/nums.png", "the user's skin");
    write_text(data + "/save/sav_pacman_2.stz", "a save");
    write_text(data + "/set/pacman.set", "settings");
    // Without this deletion a second start that simply did nothing for an existing folder would
    // pass too.
    remove((data + "/help.txt").c_str());
    ASSERT_TRUE(data_folder_prepare(shipped, data, &why)) << why;
    EXPECT_EQ(read_text(data + "/coleco.rom"), "the user's BIOS");
    EXPECT_EQ(read_text(data + "/graphics/default/nums.png"), "the user's skin");
    EXPECT_EQ(read_text(data + "/save/sav_pacman_2.stz"), "a save");
    EXPECT_EQ(read_text(data + "/set/pacman.set"), "settings");
    EXPECT_EQ(read_text(data + "/help.txt"), "help") << "a missing program file comes back";
}

// Two programs started at once on a new data folder both copy the same
// files: neither may take the other's half-made copy away, and a file the
// other has just put in place counts as copied. Several processes race on
// a fresh folder each round, let go together through one pipe.
TEST(DataFolder, InstancesStartedTogetherAllPrepareTheFolder) {
    ScratchDir scratch;
    const std::string shipped = scratch.file("share");
    make_program_folder(shipped);
    constexpr int ROUNDS = 20;
    constexpr int INSTANCES = 6;
    for (int round = 0; round < ROUNDS; round++) {
        // A new folder for each round, so that the instances always race through a first start; on
        // an old one there would be nothing left to copy.
        const std::string data = scratch.file(("data" + std::to_string(round)).c_str());
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < INSTANCES; i++) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // The child has to close its own copy of the write end, or its read below would
                // never see the end of the pipe.
                close(gate[1]);
                char byte;
                // Nobody writes to the pipe, so read blocks until the last write end is closed and
                // then returns 0. That happens only after the parent has forked all the children.
                while (read(gate[0], &byte, 1) > 0) {
                }
                std::string why;
                const bool ok = data_folder_prepare(shipped, data, &why);
                if (!ok) fprintf(stderr, "%s\n", why.c_str());
                // _exit ends the child at once. Running on would fork further children and remove
                // the scratch folder the others still use, and buffers copied from the parent
                // would be written twice by a normal exit.
                _exit(ok ? 0 : 1);
            }
            children.push_back(pid);
        }
        close(gate[0]);
        close(gate[1]);   // every child reads the end of the pipe at once
        int failed = 0;
        for (pid_t pid : children) {
            int status = 0;
            waitpid(pid, &status, 0);
            // A child killed by a signal counts as failed, just like one that exits with 1.
            failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        EXPECT_EQ(failed, 0) << "round " << round;
        EXPECT_EQ(read_text(data + "/default.rom"), "demo");
        EXPECT_EQ(read_text(data + "/graphics/default/nums.png"), "skin");
        std::vector<std::string> left;
        // Looks for leftovers at the top and in the deepest folder that receives a file. Any name
        // containing ".tmp" counts, whatever an instance adds to it.
        for (const std::string &folder : {data, data + "/graphics/default"}) {
            DIR *dir = opendir(folder.c_str());
            ASSERT_NE(dir, nullptr);
            while (const dirent *entry = readdir(dir)) {
                if (strstr(entry->d_name, ".tmp") != nullptr) left.push_back(entry->d_name);
            }
            closedir(dir);
        }
        // The message is only evaluated when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(left.empty()) << "a temporary file was left: " << left.front();
        // Stops at the first round with a failed child, so its messages are not buried under those
        // of later rounds.
        if (failed) break;
    }
}

TEST(DataFolder, AFolderThatCannotBeMadeIsNamed) {
    ScratchDir scratch;
    const std::string shipped = scratch.file("share");
    make_program_folder(shipped);
    // A regular file stands where the parent folder of the data folder would have to be.
    write_text(scratch.file("file"), "in the way");
    std::string why;
    EXPECT_FALSE(data_folder_prepare(shipped, scratch.file("file/colecowiz"), &why));
    // The message names the level that failed, "file", and not the whole path that was asked for.
    EXPECT_EQ(why, "can't make the folder " + scratch.file("file") + ": File exists");
}

TEST(DataFolder, UserPathFromTheEnvironment) {
    const char *saved_xdg = getenv("XDG_DATA_HOME");
    const char *saved_home = getenv("HOME");
    // The values are copied because setenv may make the pointers from getenv invalid. Later the
    // pointers are only compared with nullptr, to tell a variable that was unset from one that was
    // empty.
    const std::string xdg = saved_xdg ? saved_xdg : "";
    const std::string home = saved_home ? saved_home : "";
    // XDG_DATA_HOME counts only as an absolute path: unset, empty and "relative" all fall back to
    // .local/share under HOME. With neither variable there is no path, which is the empty string.
    const struct {
        const char *xdg;    // nullptr: unset
        const char *home;
        const char *path;
    } rows[] = {
        {"/x/data", "/home/u", "/x/data/colecowiz"},
        {nullptr, "/home/u", "/home/u/.local/share/colecowiz"},
        {"", "/home/u", "/home/u/.local/share/colecowiz"},
        {"relative", "/home/u", "/home/u/.local/share/colecowiz"},
        {nullptr, nullptr, ""},
    };
    // Each row sets or unsets both variables, so nothing is carried over from the row before.
    for (const auto &row : rows) {
        row.xdg ? setenv("XDG_DATA_HOME", row.xdg, 1) : unsetenv("XDG_DATA_HOME");
        row.home ? setenv("HOME", row.home, 1) : unsetenv("HOME");
        EXPECT_EQ(data_folder_user_path(), row.path) << (row.xdg ? row.xdg : "unset");
    }
    // The checks above don't leave the test when they fail, so the environment is put back for
    // later tests in any case.
    saved_xdg ? setenv("XDG_DATA_HOME", xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    saved_home ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

// The program's files beside the binary (the build's program folder) or
// in ../share/colecowiz (installed); a binary with neither has none.
TEST(DataFolder, ProgramFilesBesideTheBinaryOrInstalled) {
    ScratchDir scratch;
    make_program_folder(scratch.file("build"));
    // Here the files lie in the binary's own folder, so that folder is the answer.
    EXPECT_EQ(data_folder_shipped_path(scratch.file("build/colecowiz")), scratch.file("build"));
    // The installed layout is built level by level. No binary is put into prefix/bin, so the
    // answer has to come from the given path and the folders around it.
    mkdir(scratch.file("prefix").c_str(), 0755);
    mkdir(scratch.file("prefix/bin").c_str(), 0755);
    mkdir(scratch.file("prefix/share").c_str(), 0755);
    make_program_folder(scratch.file("prefix/share/colecowiz"));
    EXPECT_EQ(data_folder_shipped_path(scratch.file("prefix/bin/colecowiz")),
              scratch.file("prefix/share/colecowiz"));
    // The folder "elsewhere" doesn't exist, and there is no share/colecowiz next to it either.
    EXPECT_EQ(data_folder_shipped_path(scratch.file("elsewhere/colecowiz")), "");
    // A folder with only one of the two is not a program folder.
    mkdir(scratch.file("half").c_str(), 0755);
    mkdir(scratch.file("half/graphics").c_str(), 0755);
    EXPECT_FALSE(data_folder_is_program_folder(scratch.file("half")));
}

TEST(CommandLine, PathHelpAndWrongArguments) {
    // Help wins even after a game's name. "--" ends the options, so "-odd.rom" behind it is a file
    // name, and so is a lone "-". The path is compared only for COMMAND_RUN and the problem only
    // for COMMAND_WRONG.
    const struct {
        std::vector<const char *> args;
        CommandKind kind;
        const char *path;
        const char *problem;
    } rows[] = {
        {{}, COMMAND_RUN, nullptr, ""},
        {{"game.rom"}, COMMAND_RUN, "game.rom", ""},
        {{"--help"}, COMMAND_HELP, nullptr, ""},
        {{"-h"}, COMMAND_HELP, nullptr, ""},
        {{"game.rom", "--help"}, COMMAND_HELP, nullptr, ""},
        {{"--", "-odd.rom"}, COMMAND_RUN, "-odd.rom", ""},
        {{"-"}, COMMAND_RUN, "-", ""},
        {{"--fast"}, COMMAND_WRONG, nullptr, "unknown option \"--fast\""},
        {{"a.rom", "b.rom"}, COMMAND_WRONG, nullptr, "one game at a time: \"a.rom\" and \"b.rom\""},
    };
    for (const auto &row : rows) {
        // The line is built as main gets it: program name first, nullptr last. The nullptr is not
        // counted, so two arguments make four entries and a count of 3. The casts only satisfy the
        // type: the texts are literals and must not be written to.
        std::vector<char *> argv = {const_cast<char *>("colecowiz")};
        for (const char *arg : row.args) {
            argv.push_back(const_cast<char *>(arg));
        }
        argv.push_back(nullptr);
        const CommandLine command = command_line_parse(static_cast<int>(argv.size()) - 1, argv.data());
        SCOPED_TRACE(row.args.empty() ? "none" : row.args[0]);
        EXPECT_EQ(command.kind, row.kind);
        if (row.kind == COMMAND_RUN) {
            // EXPECT_STREQ takes two nullptrs as equal but nullptr and "" as different, so a line
            // without a game has to give nullptr.
            EXPECT_STREQ(command.path, row.path);
        }
        if (row.kind == COMMAND_WRONG) {
            EXPECT_STREQ(command.problem, row.problem);
        }
    }
}

// The device options: names or numbers, each port on its own, the last
// one given wins; a device that does not exist (or the wheel in port 2) is
// a wrong line that says what is offered.
TEST(CommandLine, ControllerDevices) {
    // A port that no option names stays at -1. The numbers follow the names: hand 0, super-action
    // 1, wheel 2, roller 3. In the row with "Roller" and then 0, the capital letter is accepted
    // and the later 0 replaces the 3. After "--" the option is taken as a file name, so both ports
    // stay at -1.
    const struct {
        std::vector<const char *> args;
        CommandKind kind;
        int port1, port2;
        const char *problem;
    } rows[] = {
        {{"game.rom"}, COMMAND_RUN, -1, -1, ""},
        {{"--controller1=roller", "game.rom"}, COMMAND_RUN, 3, -1, ""},
        {{"--controller2=super-action"}, COMMAND_RUN, -1, 1, ""},
        {{"--controller1=wheel", "--controller2=hand"}, COMMAND_RUN, 2, 0, ""},
        {{"--controller1=2", "--controller2=3"}, COMMAND_RUN, 2, 3, ""},
        {{"--controller1=Roller", "--controller1=0"}, COMMAND_RUN, 0, -1, ""},
        {{"--controller2=wheel"}, COMMAND_WRONG, -1, -1,
         "no such device for controller 2: \"wheel\" (hand, super-action, roller, or 0 to 3)"},
        {{"--controller1=mouse"}, COMMAND_WRONG, -1, -1,
         "no such device for controller 1: \"mouse\" (hand, super-action, wheel, roller, or 0 to 3)"},
        {{"--controller1=4"}, COMMAND_WRONG, -1, -1,
         "no such device for controller 1: \"4\" (hand, super-action, wheel, roller, or 0 to 3)"},
        {{"--controller1="}, COMMAND_WRONG, -1, -1,
         "no such device for controller 1: \"\" (hand, super-action, wheel, roller, or 0 to 3)"},
        {{"--controller3=hand"}, COMMAND_WRONG, -1, -1, "unknown option \"--controller3=hand\""},
        {{"--", "--controller1=roller"}, COMMAND_RUN, -1, -1, ""},
    };
    for (const auto &row : rows) {
        std::vector<char *> argv = {const_cast<char *>("colecowiz")};
        for (const char *arg : row.args) {
            argv.push_back(const_cast<char *>(arg));
        }
        argv.push_back(nullptr);
        const CommandLine command = command_line_parse(static_cast<int>(argv.size()) - 1, argv.data());
        SCOPED_TRACE(row.args.empty() ? "none" : row.args[0]);
        EXPECT_EQ(command.kind, row.kind);
        // Ports are compared only for a line that runs; the -1 entries in the wrong rows are just
        // fillers. Every other row here is a wrong one, so its problem text is checked in full.
        if (row.kind == COMMAND_RUN) {
            EXPECT_EQ(command.controller[0], row.port1);
            EXPECT_EQ(command.controller[1], row.port2);
        } else {
            EXPECT_STREQ(command.problem, row.problem);
        }
    }
}

}  // namespace
