// The files the menus show, as the program folder ships them: the
// full-screen pictures stay dark wherever menu text goes over them, the
// placeholder has the thumbnail size, and the help text fits the help
// viewer's page.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tools/frame_png.h"

namespace {

void help_text_fits(const std::string &path);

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

// The help viewer shows 53 characters of each line and at most 4096 lines;
// both builds' texts fit (the program folder has the one of this build).
TEST(ProgramHelpText, FitsTheViewersPage) {
    for (const std::string &path : {std::string(CV_PROGRAM_DIR) + "/help.txt",
                                    std::string(CV_HELP_DATA_DIR) + "/help.txt",
                                    std::string(CV_HELP_DATA_DIR) + "/help_desktop.txt"}) {
        SCOPED_TRACE(path);
        help_text_fits(path);
    }
}

// The section headings of a help text: the lines above a line of dashes.
std::vector<std::string> help_sections(const std::string &path) {
    std::ifstream file(path);
    std::vector<std::string> sections;
    std::string previous, line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.find_first_not_of('-') == std::string::npos) {
            sections.push_back(previous);
        }
        previous = line;
    }
    return sections;
}

// The desktop's help tells what the handheld's does, section by section
// (the handheld's last one is about the desktop's keys, which the
// desktop's text names throughout); the program folder holds the desktop's.
TEST(ProgramHelpText, TheDesktopsTextKeepsInStepWithTheHandhelds) {
    std::vector<std::string> handheld = help_sections(std::string(CV_HELP_DATA_DIR) + "/help.txt");
    const std::vector<std::string> desktop = help_sections(std::string(CV_HELP_DATA_DIR) + "/help_desktop.txt");
    ASSERT_FALSE(handheld.empty());
    EXPECT_EQ(handheld.back(), "ON A DESKTOP");
    handheld.pop_back();
    EXPECT_EQ(desktop, handheld);
    std::ifstream installed(std::string(CV_PROGRAM_DIR) + "/help.txt");
    std::ifstream source(std::string(CV_HELP_DATA_DIR) + (platform_is_desktop() ? "/help_desktop.txt" : "/help.txt"));
    std::stringstream a, b;
    a << installed.rdbuf();
    b << source.rdbuf();
    EXPECT_EQ(a.str(), b.str()) << "the build's own text is installed";
}

void help_text_fits(const std::string &path) {
    std::ifstream file(path);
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
