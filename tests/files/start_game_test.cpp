// The game a start is given on the command line, and what the load and
// save hotkeys report, with real files in the App's home folder.
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <string>
#include <vector>

#include "files_test_support.h"
#include "frontend/app.h"
#include "frontend/overlay.h"
#include "frontend/state.h"

namespace {

class StartGame : public FilesTest {
protected:
    bool load(const std::string &file, std::string *why) {
        char text[160] = "";
        const bool loaded = app_load_start_game(app_, file.c_str(), text, sizeof text);
        *why = text;
        return loaded;
    }
};

TEST_F(StartGame, ACartridgeOrAStateFileStartsTheGameWithoutTheMenu) {
    boot_demo(app_, 5);
    std::string why;
    ASSERT_TRUE(load(CV_ROM_DIR "/controller_read.rom", &why)) << why;
    EXPECT_STREQ(app_->session.GameName, "controller_read");
    EXPECT_TRUE(app_->start_in_game);
    EXPECT_EQ(kbd_frame_update(app_).kind, APP_ACTION_NONE) << "the first frame goes to the game";

    ASSERT_EQ(state_save_slot(app_, 2), 0);
    app_->start_in_game = false;
    ASSERT_TRUE(load(path("save/sav_controller_read_2.stz"), &why)) << why;
    EXPECT_STREQ(app_->session.GameName, "controller_read");
    EXPECT_TRUE(app_->start_in_game);
}

// An archive holding the cartridge: the game is named after the archive.
// (An archive's entry must be longer than 4 KB: the cartridge is padded.)
TEST_F(StartGame, ACartridgeInAZipStartsToo) {
    std::vector<uint8_t> cart;
    ASSERT_TRUE(read_bytes(CV_ROM_DIR "/controller_read.rom", &cart));
    cart.resize(8192, 0xFF);
    const std::string archive = path("roms/games.zip");
    zipFile zip = zipOpen(archive.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    ASSERT_EQ(zipOpenNewFileInZip(zip, "controller_read.rom", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, cart.data(), static_cast<unsigned>(cart.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    std::string why;
    ASSERT_TRUE(load(archive, &why)) << why;
    EXPECT_STREQ(app_->session.GameName, "games");
    EXPECT_EQ(app_->machine->memory[0x8000], cart[0]);
    EXPECT_EQ(app_->machine->memory[0x8001], cart[1]);
    EXPECT_TRUE(app_->start_in_game);
}

TEST_F(StartGame, OneThatDoesNotLoadSaysWhy) {
    write_text(path("notes.rom"), "no cartridge");
    write_text(path("notes.txt"), "text");
    write_text(path("broken.zip"), "no archive");
    write_text(path("broken.stz"), "no state");
    const struct {
        std::string file;
        const char *why;
    } rows[] = {
        {path("missing.rom"), "No such file or directory"},
        {path("save"), "a folder, not a game"},
        {path("notes.rom"), "not a ColecoVision cartridge"},
        {path("broken.zip"), "no ColecoVision cartridge in this archive"},
        {path("broken.stz"), "not a saved state, or damaged"},
        {path("notes.txt"), "neither a cartridge (.rom, .col, .zip) nor a saved state (.stz, .sta)"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.file);
        std::string why;
        EXPECT_FALSE(load(row.file, &why));
        EXPECT_EQ(why, row.why);
        EXPECT_FALSE(app_->start_in_game);
    }
}

std::string message(const App *app) {
    return app->present.overlay.message_on ? app->present.overlay.message : "(none)";
}

// The hotkeys' load and save go through the loop, which says what became
// of them over the game: the slot counted from 1, and why one failed.
TEST_F(StartGame, LoadAndSaveSayWhatHappened) {
    boot_demo(app_, 5);
    EXPECT_TRUE(app_do(app_, AppAction{APP_ACTION_SAVE_SLOT, 0, false}));
    EXPECT_EQ(message(app_), "State saved in slot 1");
    EXPECT_EQ(app_->present.overlay.tone, OVERLAY_INFO);
    EXPECT_TRUE(app_do(app_, AppAction{APP_ACTION_LOAD_SLOT, 0, false}));
    EXPECT_EQ(message(app_), "State loaded from slot 1");

    write_text(path("save/sav_default_3.stz"), "damaged");
    EXPECT_TRUE(app_do(app_, AppAction{APP_ACTION_LOAD_SLOT, 3, false}));
    EXPECT_EQ(message(app_), "Can't load slot 4: not a saved state, or damaged");
    EXPECT_EQ(app_->present.overlay.tone, OVERLAY_FAILURE);
    EXPECT_TRUE(app_do(app_, AppAction{APP_ACTION_LOAD_SLOT, 4, false}));
    EXPECT_EQ(message(app_), "Can't load slot 5: no saved state there");

    // The save folder is a file: the system's reason is given.
    remove_game_folders();
    write_text(path("save"), "in the way");
    EXPECT_TRUE(app_do(app_, AppAction{APP_ACTION_SAVE_SLOT, 1, false}));
    EXPECT_EQ(message(app_), "Can't save slot 2: Not a directory");
    EXPECT_EQ(app_->present.overlay.tone, OVERLAY_FAILURE);
}

}  // namespace
