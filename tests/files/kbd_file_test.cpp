// The keyboard mapping file: all 51 entries written, read over the
// built-in maps, exact round trips.
#include <cstring>
#include <string>

#include "frontend/kbd.h"
#include "frontend/kbd_file.h"
#include "tests/files/files_test_support.h"

namespace {

class KbdFile : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        // Current maps unlike the defaults, so a test sees where entries come from.
        for (int i = 0; i < KBD_MAP_SIZE; ++i) {
            app_->keys.keymap[i] = 100 + i;
            app_->keys.keymap_l[i] = 200 + i;
            app_->keys.keymap_r[i] = 300 + i;
        }
        app_->input.l_shift = 1;
        app_->input.r_shift = 1;
    }
    int load(const std::string &text) {
        EXPECT_TRUE(write_text(path("kbd/default.kbd"), text));
        return kbd_load(app_);
    }
    void expect_maps(const int32_t *normal, const int32_t *l, const int32_t *r) {
        EXPECT_EQ(std::memcmp(app_->keys.keymap, normal, sizeof app_->keys.keymap), 0) << "normal map";
        EXPECT_EQ(std::memcmp(app_->keys.keymap_l, l, sizeof app_->keys.keymap_l), 0) << "L map";
        EXPECT_EQ(std::memcmp(app_->keys.keymap_r, r, sizeof app_->keys.keymap_r), 0) << "R map";
    }
};

TEST_F(KbdFile, WritesAllFiftyOneEntriesInMapOrder) {
    ASSERT_EQ(kbd_save(app_), 0);
    std::string expected;
    const char (*names[])[KBD_BUTTON_NAME_SIZE] = {kbd_button_names, kbd_button_names_l, kbd_button_names_r};
    for (int m = 0; m < 3; ++m) {
        for (int i = 0; i < KBD_MAP_SIZE; ++i) {
            expected += std::string(names[m][i]) + "=" + std::to_string((m + 1) * 100 + i) + "\n";
        }
    }
    const std::string text = read_text(path("kbd/default.kbd"));
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.substr(0, 7), "UP=100\n");
    EXPECT_EQ(text.substr(text.size() - 15), "R_JOY_LEFT=316\n");
}

TEST_F(KbdFile, SaveAndLoadReproduceTheMaps) {
    app_->keys.keymap[0] = -1;
    app_->keys.keymap_l[16] = -3;
    app_->keys.keymap_r[7] = 2147483647;
    int32_t normal[KBD_MAP_SIZE], l[KBD_MAP_SIZE], r[KBD_MAP_SIZE];
    std::memcpy(normal, app_->keys.keymap, sizeof normal);
    std::memcpy(l, app_->keys.keymap_l, sizeof l);
    std::memcpy(r, app_->keys.keymap_r, sizeof r);
    ASSERT_EQ(kbd_save(app_), 0);
    std::memcpy(app_->keys.keymap, kbd_default_map, sizeof app_->keys.keymap);
    ASSERT_EQ(kbd_load(app_), 0);
    expect_maps(normal, l, r);
}

// One line over the built-in maps: which entry it sets.
struct KbdLineCase {
    const char *text;
    int map;      // 0 normal, 1 L, 2 R; -1 none
    int index;
    int32_t value;
};

const KbdLineCase KBD_LINES[] = {
    {"L_A=22\n", 1, KBD_BUTTON_A, 22},               // L with A becomes C_JOY
    {"r_joy_left=9\n", 2, KBD_BUTTON_JOY_LEFT, 9},   // any case
    {"UP=-2\n", 0, KBD_BUTTON_UP, -2},               // a second L shift
    {"JOY_FIRE=99\n", 0, KBD_BUTTON_JOY_FIRE, 99},   // out of range, stored as read
    {"#L_A=22\n", -1, 0, 0},
    {" L_A = 22\n", 1, KBD_BUTTON_A, 22},            // blanks around key and value
    {"L_AA=22\n", -1, 0, 0},
    {"L_A 22\n", -1, 0, 0},
    {"", -1, 0, 0},
};

TEST_F(KbdFile, LinesSetOneEntryOverTheDefaults) {
    for (const KbdLineCase &row : KBD_LINES) {
        SCOPED_TRACE(row.text);
        app_->keys.keymap[0] = 555;   // current maps do not show through
        app_->input.l_shift = 1;
        app_->input.r_shift = 1;
        ASSERT_EQ(load(row.text), 0);
        int32_t maps[3][KBD_MAP_SIZE];
        std::memcpy(maps[0], kbd_default_map, sizeof maps[0]);
        std::memcpy(maps[1], kbd_default_map_l, sizeof maps[1]);
        std::memcpy(maps[2], kbd_default_map_r, sizeof maps[2]);
        if (row.map >= 0) maps[row.map][row.index] = row.value;
        expect_maps(maps[0], maps[1], maps[2]);
        EXPECT_EQ(app_->input.l_shift, 0);
        EXPECT_EQ(app_->input.r_shift, 0);
    }
}

TEST_F(KbdFile, MissingFiles) {
    int32_t normal[KBD_MAP_SIZE], l[KBD_MAP_SIZE], r[KBD_MAP_SIZE];
    std::memcpy(normal, app_->keys.keymap, sizeof normal);
    std::memcpy(l, app_->keys.keymap_l, sizeof l);
    std::memcpy(r, app_->keys.keymap_r, sizeof r);

    // The game has none: nothing at all changes.
    EXPECT_NE(kbd_load(app_), 0);
    expect_maps(normal, l, r);
    EXPECT_EQ(app_->input.l_shift, 1);

    // A chosen file that cannot be opened: maps stay, the shifts are released.
    EXPECT_EQ(kbd_load_file(app_, path("kbd/none.kbd").c_str()), 1);
    expect_maps(normal, l, r);
    EXPECT_EQ(app_->input.l_shift, 0);
    EXPECT_EQ(app_->input.r_shift, 0);
}

}  // namespace
