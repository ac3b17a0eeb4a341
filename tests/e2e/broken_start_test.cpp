// End to end: the colecowiz binary started in copies of its program
// directory that each lack something it needs. It must not start the
// console; it names what is missing by its full path on standard error
// and ends with status 1 (the desktop build has no launcher to start).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A program still running after this many seconds is killed, and its row fails at the check of
// exited.
constexpr int END_TIMEOUT_S = 60;

struct ProgramRun {
    bool exited;
    int status;
    std::string errors;
};

// The folder must be an absolute path: the child opens the errors file after it has changed into
// the folder, and the parent reads it from its own directory.
ProgramRun run_program(const fs::path &folder) {
    const fs::path errors = folder / "stderr.txt";
    const pid_t child = fork();
    if (child == 0) {
        // _exit ends the child without running the exit handlers or flushing the buffers it shares
        // with the test process. The codes 126 and 127 differ from the expected 1, so a failed
        // start cannot pass for a proper refusal.
        if (chdir(folder.c_str()) != 0) _exit(126);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        freopen("stdout.txt", "w", stdout);
        freopen(errors.c_str(), "w", stderr);
        execl("./colecowiz", "colecowiz", static_cast<char *>(nullptr));
        _exit(127);
    }
    ProgramRun run = {false, 0, ""};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(END_TIMEOUT_S);
    while (std::chrono::steady_clock::now() < deadline && !run.exited) {
        run.exited = waitpid(child, &run.status, WNOHANG) == child;
        if (!run.exited) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!run.exited) {
        // The second waitpid reaps the killed child. exited stays false, so the caller can tell a
        // hang from an end.
        kill(child, SIGKILL);
        waitpid(child, &run.status, 0);
    }
    std::ifstream file(errors);
    run.errors.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return run;
}

TEST(BrokenStart, TheProgramNamesWhatItLacksAndEndsWithStatusOne) {
    const struct {
        const char *what;
        void (*spoil)(const fs::path &);
        const char *words;   // after the folder's full path
    } rows[] = {
        {"no coleco.rom", [](const fs::path &d) { fs::remove(d / "coleco.rom"); },
         "/coleco.rom: No such file or directory"},
        {"default.rom a folder",
         [](const fs::path &d) {
             fs::remove(d / "default.rom");
             fs::create_directory(d / "default.rom");
         },
         "/default.rom: it is a folder, not a file"},
        {"no keypad skins", [](const fs::path &d) { fs::remove_all(d / "graphics"); },
         "/graphics/ \\(No such file or directory\\)"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // mkdtemp writes the folder's name over the X's, so this must be a writable array, set up
        // afresh for each row.
        char pattern[] = "/tmp/cv_broken_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        const fs::path folder = fs::path(pattern) / "colecowiz";
        fs::copy(CV_PROGRAM_DIR, folder, fs::copy_options::recursive);
        row.spoil(folder);
        const ProgramRun run = run_program(folder);
        ASSERT_TRUE(run.exited) << "the program did not end";
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 1);
        // The row's words are part of the regular expression, hence the escaped brackets in the
        // last row.
        EXPECT_TRUE(std::regex_search(run.errors, std::regex("colecowiz: .*" + folder.string() + row.words)))
            << run.errors;
        fs::remove_all(pattern);
    }
}

}  // namespace
