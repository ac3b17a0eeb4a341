// Where the desktop program keeps the user's files, end to end: the real
// binary started outside any program folder with a home folder of the
// test's own, in a real X window. The first start makes the data folder
// from the program's files, a later start keeps what the user has put or
// changed there, the installed program does the same from its share
// folder, and a game on the command line that does not load is refused
// with the reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controller_screen.h"
#include "x_session.h"

namespace {

constexpr ControllerBytes IDLE = {0x7F, 0x7F, 0x7F, 0x7F};

bool exists(const std::string &path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

std::string read_text(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_text(const std::string &path, const std::string &text, bool append = false) {
    std::ofstream(path, append ? std::ios::binary | std::ios::app : std::ios::binary) << text;
}

int shell(const std::string &command) {
    return std::system(command.c_str());
}

class DataFolderStart : public ::testing::Test {
protected:
    static std::string program_dir;   // a copy of the build's program folder
    std::string scratch;

    static void SetUpTestSuite() {
        ASSERT_TRUE(controller_screen_learn_digits()) << "controller cartridge or boot ROM missing in " CV_ROM_DIR;
        ASSERT_EQ(x_start_server(), "");
        program_dir = x_copy_program_dir(CV_PROGRAM_DIR);
        ASSERT_NE(program_dir, "") << "no program directory " CV_PROGRAM_DIR;
        // Our boot ROM, even where a user has put the console's BIOS.
        ASSERT_EQ(shell("cp '" CV_ROM_DIR "/boot.rom' '" + program_dir + "/coleco.rom'"), 0);
    }

    static void TearDownTestSuite() {
        x_stop_server();
        x_remove_folder(program_dir);
    }

    void SetUp() override {
        char pattern[] = "/tmp/colecowiz_data_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch = pattern;
        ASSERT_EQ(shell("mkdir -p '" + scratch + "/home' '" + scratch + "/work'"), 0);
    }

    void TearDown() override { x_remove_folder(scratch); }

    // Starts `binary` in scratch/work with HOME = scratch/home (and
    // XDG_DATA_HOME as given, unset when empty) and waits for its window;
    // the window id, or "" (the program is then waited for).
    std::string start(const std::string &binary, const std::vector<std::string> &args, pid_t *pid,
                      const std::string &xdg = "") {
        *pid = x_start_program_with(scratch + "/work", binary, args, {"HOME=" + scratch + "/home", "XDG_DATA_HOME=" + xdg},
                                    scratch + "/program.log");
        return x_find_window("ColecoWiz");
    }

    // Escape, and the exit status.
    static int leave(const std::string &window, pid_t pid) {
        x_focus(window);
        x_key_down("Escape");
        x_key_up("Escape");
        return x_wait_exit(pid, 5000);
    }

    // Runs `binary` with args to its end (it must end by itself): the exit
    // status, the output in *output.
    int run(const std::string &binary, const std::vector<std::string> &args, std::string *output) {
        const pid_t pid = x_start_program_with(scratch + "/work", binary, args,
                                               {"HOME=" + scratch + "/home", "XDG_DATA_HOME="}, scratch + "/program.log");
        const int status = x_wait_exit(pid, 20000);
        *output = read_text(scratch + "/program.log");
        return status;
    }
};

std::string DataFolderStart::program_dir;

// The controller cartridge is named relative to the folder the program
// is started in, which is not where it runs: it still starts, showing the
// bytes the console reads.
TEST_F(DataFolderStart, FirstStartMakesItAndALaterStartKeepsTheUsersFiles) {
    ASSERT_EQ(shell("cp '" CV_ROM_DIR "/controller_read.rom' '" + scratch + "/work/'"), 0);
    pid_t pid = -1;
    std::string window = start(program_dir + "/colecowiz", {"controller_read.rom"}, &pid);
    ASSERT_NE(window, "") << read_text(scratch + "/program.log");
    FrameRgb picture;
    ControllerBytes seen = {-1, -1, -1, -1};
    for (int waited = 0; waited < 3000 && !(seen == IDLE); waited += 50) {
        if (x_capture(window, &picture)) {
            seen = controller_screen_read(picture, false);
        }
        x_sleep_ms(50);
    }
    EXPECT_EQ(controller_bytes_text(seen), controller_bytes_text(IDLE)) << "the cartridge of the command line";
    EXPECT_EQ(leave(window, pid), 0);

    const std::string data = scratch + "/home/.local/share/colecowiz";
    for (const char *file : {"default.rom", "coleco.rom", "help.txt", "splash.png", "background.png", "thumb.png",
                             "help.png", "graphics/default/keys.png", "graphics/classic/nums.png"}) {
        EXPECT_TRUE(exists(data + "/" + file)) << file;
    }
    for (const char *folder : {"save", "set", "cht", "joy", "kbd", "txt", "scr", "roms"}) {
        EXPECT_TRUE(exists(data + "/" + folder)) << folder;
    }
    EXPECT_FALSE(exists(data + "/colecowiz"));
    EXPECT_FALSE(exists(scratch + "/work/save")) << "nothing is made where it was started";

    // The user's own files, and a BIOS of their own (ours with a byte more,
    // which still starts).
    write_text(data + "/coleco.rom", "!", true);
    write_text(data + "/help.txt", "my own help");
    write_text(data + "/roms/mine.rom", "a game");
    write_text(data + "/set/mine.set", "cv_view_fps=1\n");
    const std::string bios = read_text(data + "/coleco.rom");

    window = start(program_dir + "/colecowiz", {}, &pid);
    ASSERT_NE(window, "") << read_text(scratch + "/program.log");
    EXPECT_EQ(leave(window, pid), 0);
    EXPECT_EQ(read_text(data + "/coleco.rom"), bios);
    EXPECT_EQ(read_text(data + "/help.txt"), "my own help");
    EXPECT_EQ(read_text(data + "/roms/mine.rom"), "a game");
    EXPECT_EQ(read_text(data + "/set/mine.set"), "cv_view_fps=1\n");
}

TEST_F(DataFolderStart, XdgDataHomeWhenItIsSet) {
    pid_t pid = -1;
    const std::string window = start(program_dir + "/colecowiz", {}, &pid, scratch + "/xdg");
    ASSERT_NE(window, "") << read_text(scratch + "/program.log");
    EXPECT_EQ(leave(window, pid), 0);
    EXPECT_TRUE(exists(scratch + "/xdg/colecowiz/default.rom"));
    EXPECT_FALSE(exists(scratch + "/home/.local"));
}

// cmake --install puts the program, its files and a menu entry under a
// prefix; the installed program fills the data folder from there.
TEST_F(DataFolderStart, TheInstalledProgramFillsItFromItsShareFolder) {
    const std::string prefix = scratch + "/prefix";
    ASSERT_EQ(shell("'" CV_CMAKE "' --install '" CV_BUILD_DIR "' --prefix '" + prefix + "' > '" + scratch +
                    "/install.log' 2>&1"),
              0)
        << read_text(scratch + "/install.log");
    EXPECT_TRUE(exists(prefix + "/share/applications/colecowiz.desktop"));
    const std::string entry = read_text(prefix + "/share/applications/colecowiz.desktop");
    for (const char *line : {"Exec=colecowiz", "Icon=colecowiz", "MimeType=application/x-colecovision-rom;"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    }
    EXPECT_TRUE(exists(prefix + "/share/icons/hicolor/48x48/apps/colecowiz.png")) << "the entry's icon";
    EXPECT_TRUE(exists(prefix + "/share/mime/packages/colecowiz.xml")) << "the cartridge type it names";
    EXPECT_TRUE(exists(prefix + "/share/colecowiz/icon.png")) << "the window's icon";
    EXPECT_FALSE(exists(prefix + "/share/colecowiz/save")) << "no per-game folders in the installation";
    pid_t pid = -1;
    const std::string window = start(prefix + "/bin/colecowiz", {}, &pid);
    ASSERT_NE(window, "") << read_text(scratch + "/program.log");
    EXPECT_EQ(leave(window, pid), 0);
    const std::string data = scratch + "/home/.local/share/colecowiz";
    EXPECT_EQ(read_text(data + "/default.rom"), read_text(prefix + "/share/colecowiz/default.rom"));
    EXPECT_TRUE(exists(data + "/graphics/default/keys.png"));
    EXPECT_TRUE(exists(data + "/save"));
}

// A game that does not load ends the program with a non-zero status and
// says why; --help prints the usage and the keys.
TEST_F(DataFolderStart, TheCommandLineSaysWhatIsWrong) {
    write_text(scratch + "/work/notes.rom", "not a cartridge");
    write_text(scratch + "/work/readme.txt", "text");
    const struct {
        std::vector<std::string> args;
        int status;
        const char *says;
    } rows[] = {
        {{"missing.rom"}, 1, "can't start missing.rom: No such file or directory"},
        {{"notes.rom"}, 1, "/work/notes.rom: not a ColecoVision cartridge"},
        {{"readme.txt"}, 1, "neither a cartridge (.rom, .col, .zip) nor a saved state (.stz, .sta)"},
        {{"--fast"}, 2, "unknown option \"--fast\""},
        {{"a.rom", "b.rom"}, 2, "one game at a time"},
        {{"--help"}, 0, "Usage: colecowiz [--controller1=DEVICE] [--controller2=DEVICE] [PATH]"},
        {{"--controller2=wheel", "a.rom"}, 2, "no such device for controller 2: \"wheel\""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.args[0]);
        std::string output;
        EXPECT_EQ(run(program_dir + "/colecowiz", row.args, &output), row.status);
        EXPECT_NE(output.find(row.says), std::string::npos) << output;
    }
    std::string help;
    run(program_dir + "/colecowiz", {"--help"}, &help);
    for (const char *key : {"Up arrow", "Return", "Tab", "Space", "F11", "Alt+Return", "Escape", "P ", "super-action",
                            "roller", "left fire", "the mouse"}) {
        EXPECT_NE(help.find(key), std::string::npos) << key;
    }
}

}  // namespace
