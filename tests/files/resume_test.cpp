// Resume: the game left is kept in "save/sav_<game>_resume.stz" and the next
// start of that cartridge continues from it on request; switched off,
// nothing is written; a damaged resume file is refused and the game starts
// fresh.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/app.h"
#include "frontend/cart_file.h"
#include "frontend/program_settings.h"
#include "frontend/resume.h"
#include "frontend/state.h"
#include "platform/platform.h"
#include "tests/files/files_test_support.h"

namespace {

class Resume : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        ASSERT_TRUE(std::filesystem::copy_file(CV_ROM_DIR "/default.rom", path("roms/demo.rom")));
        ASSERT_TRUE(std::filesystem::copy_file(CV_ROM_DIR "/controller_read.rom", path("roms/other.rom")));
        boot_demo(app_, 1);
    }
    // The cartridge started as the browser starts it.
    void start(const char *name) { ASSERT_EQ(cart_load(app_, path(std::string("roms/") + name).c_str(), false), 0); }
    std::vector<uint8_t> frame() const {
        const uint8_t *pixels = app_->machine->vdp.frame;
        return std::vector<uint8_t>(pixels, pixels + sizeof app_->machine->vdp.frame);
    }
    std::string resume_file() const { return path("save/sav_demo_resume.stz"); }
};

// Played 30 frames, left, continued, 10 more: the picture of 40 frames
// played at once.
TEST_F(Resume, LeavingAndContinuingGivesTheSameMachine) {
    start("demo.rom");
    run_frames(app_, 40);
    const std::vector<uint8_t> played_through = frame();
    start("other.rom");
    start("demo.rom");
    run_frames(app_, 30);
    start("other.rom");   // leaving demo keeps it
    ASSERT_TRUE(file_exists(resume_file()));
    start("demo.rom");
    ASSERT_EQ(app_->session.resume_offer, 1) << "the next start offers to continue";
    ASSERT_TRUE(app_do(app_, AppAction{APP_ACTION_RESUME, 0, false}));
    EXPECT_EQ(app_->screen_outcome, SCREEN_OUTCOME_DONE);
    EXPECT_EQ(app_->session.resume_offer, 0);
    run_frames(app_, 10);
    EXPECT_TRUE(frame() == played_through);
}

// Off in the program's settings: leaving writes nothing, starting offers
// nothing; the start cartridge is never kept.
TEST_F(Resume, OffOrTheStartCartridgeKeepsNothing) {
    struct Row {
        const char *what;
        int32_t resume;
        const char *game;
        const char *kept;
    } rows[] = {
        {"the start cartridge", 1, "default.rom", "save/sav_default_resume.stz"},
        {"off", 0, "demo.rom", "save/sav_demo_resume.stz"},
    };
    ASSERT_TRUE(std::filesystem::copy_file(CV_ROM_DIR "/default.rom", path("roms/default.rom")));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        app_->program.resume = row.resume;
        start(row.game);
        run_frames(app_, 5);
        start("other.rom");
        EXPECT_FALSE(file_exists(path(row.kept)));
        start(row.game);
        EXPECT_EQ(app_->session.resume_offer, 0);
    }
    EXPECT_EQ(folder_entries(path("save")), std::vector<std::string>{"sav_other_resume.stz"}) << "only the game left with it on";
}

// A damaged or cut resume file: refused with a message, the fresh start
// goes on untouched.
TEST_F(Resume, ADamagedResumeFileIsRefusedAndTheGameStartsFresh) {
    start("demo.rom");
    run_frames(app_, 20);
    start("other.rom");
    std::vector<uint8_t> good;
    ASSERT_TRUE(read_bytes(resume_file(), &good));
    struct Row {
        const char *what;
        std::vector<uint8_t> bytes;
    } rows[] = {
        {"cut in half", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"not a state", std::vector<uint8_t>(64, 0x5A)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(write_bytes(resume_file(), row.bytes));
        start("demo.rom");
        ASSERT_EQ(app_->session.resume_offer, 1);
        const std::vector<uint8_t> memory(app_->machine->memory, app_->machine->memory + COLECO_MEMORY_SIZE);
        ASSERT_TRUE(app_do(app_, AppAction{APP_ACTION_RESUME, 0, false}));
        EXPECT_EQ(app_->screen_outcome, SCREEN_OUTCOME_FAILED);
        if (platform_is_desktop()) {   // the handheld shows no messages over the game
            EXPECT_NE(std::strstr(app_->present.overlay.message, "Can't resume"), nullptr);
        }
        EXPECT_EQ(std::memcmp(memory.data(), app_->machine->memory, memory.size()), 0) << "the fresh start runs on";
        start("other.rom");   // leaving writes a good one again
    }
}

}  // namespace

// The resume file is a state named as the slots' are: opened from "Load
// State" it gives the game's own name, so the game's settings and slots
// go with it.
TEST(ResumeName, AStateFileGivesTheGamesOwnName) {
    const struct {
        const char *base, *game;
    } rows[] = {
        {"sav_pacman_3", "pacman"},
        {"sav_pacman_resume", "pacman"},
        {"sav_my_game_resume", "my_game"},
        {"sav_pacman_9", "sav_pacman_9"},
        {"pacman_resume", "pacman_resume"},
        {"sav_pacman_resumed", "sav_pacman_resumed"},
    };
    for (const auto &row : rows) {
        char name[SETTINGS_NAME_SIZE];
        game_name_from(row.base, name);
        EXPECT_STREQ(name, row.game) << row.base;
    }
}
