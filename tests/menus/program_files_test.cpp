// The files the menus show, as the program folder ships them: the
// full-screen pictures stay dark wherever menu text goes over them, the
// placeholder has the thumbnail size, and the help text fits the help
// viewer's page.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "tools/frame_png.h"

namespace {

struct PictureCase {
    const char *file;
    int width;
    int height;
    int text_top;      // rows text_top..text_bottom carry menu text
    int text_bottom;
};

// background.png: the main menu's lines from y 5 to 224; help.png: the
// help viewer's 24 rows from y 0, the browser, the editor and the
// sub-menus. The splash carries only the version text, at y 224.
const PictureCase PICTURE_CASES[] = {
    {"background.png", 320, 240, 2, 237},
    {"help.png", 320, 240, 0, 239},
    {"splash.png", 320, 240, 220, 239},
    {"thumb.png", 136, 104, -1, -1},
};

// Grey menu text (128, 128, 128) keeps a contrast of about 3:1 or more
// over pixels this dark; cyan, yellow and white keep more.
constexpr int DARK_LUMA = 48;

int luma(const uint8_t *p) {
    return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
}

TEST(ProgramPictures, SizesAndDarkTextAreas) {
    for (const PictureCase &c : PICTURE_CASES) {
        const std::string path = std::string(CV_PROGRAM_DIR) + "/" + c.file;
        FrameRgb picture;
        ASSERT_TRUE(frame_png_read(path.c_str(), &picture)) << path;
        EXPECT_EQ(picture.width, c.width) << path;
        EXPECT_EQ(picture.height, c.height) << path;
        int brightest = 0;
        for (int y = c.text_top; y >= 0 && y <= c.text_bottom && y < picture.height; y++) {
            for (int x = 0; x < picture.width; x++) {
                brightest = std::max(brightest, luma(&picture.rgb[(y * picture.width + x) * 3]));
            }
        }
        EXPECT_LE(brightest, DARK_LUMA) << path;
    }
}

// The help viewer shows 53 characters of each line and at most 4096 lines.
TEST(ProgramHelpText, FitsTheViewersPage) {
    std::ifstream file(std::string(CV_PROGRAM_DIR) + "/help.txt");
    ASSERT_TRUE(file.good());
    std::string line;
    int count = 0;
    while (std::getline(file, line)) {
        count++;
        EXPECT_LE(line.size(), 53u) << "line " << count << ": " << line;
        for (unsigned char ch : line) {
            EXPECT_TRUE(ch >= 32 && ch < 127) << "line " << count << " has byte " << int(ch);
        }
    }
    EXPECT_GT(count, 24);
    EXPECT_LT(count, 4096);
}

}  // namespace
