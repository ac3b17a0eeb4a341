// The headless tool (tools/cv_headless) runs the program's console: the
// Super Game Module plugged in unless --no-sgm, NTSC unless --pal, and a
// ".zip" cartridge read as the program reads it. Each row runs the tool on
// one of our cartridges and compares its picture with the harness's frame
// of the console it should be, or expects it refused.
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/vdp_render.h"
#include "formats/cart.h"
#include "machine_harness.h"
#include "tools/frame_png.h"

namespace {

constexpr int FRAMES = 60;   // both cartridges have shown their verdict by then

std::string temp_path(const std::string &name) {
    return ::testing::TempDir() + "headless_console_" + std::to_string(getpid()) + "_" + name;
}

std::string quoted(const std::string &text) { return "'" + text + "'"; }

int run_tool(const std::string &arguments) {
#ifdef CV_TARGET_RUN
    const std::string command = "'" CV_TARGET_RUN "' '" CV_HEADLESS "' " + arguments + " 2>/dev/null";
#else
    const std::string command = std::string("'") + CV_HEADLESS + "' " + arguments + " 2>/dev/null";
#endif
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Our cartridge padded with 0xFF to 8 KB: an archive's entry must be longer
// than 4 KB, and the bare file holds the same bytes.
std::vector<uint8_t> padded_cart(const char *stem) {
    std::vector<uint8_t> bytes = harness_read_file(harness_rom_path(stem));
    EXPECT_FALSE(bytes.empty()) << stem;
    if (bytes.size() < 8192) bytes.resize(8192, 0xFF);
    return bytes;
}

void write_file(const std::string &path, const std::vector<uint8_t> &bytes) {
    FILE *file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

// An archive of (entry name, bytes), deflated in that order.
void write_zip(const std::string &path, const std::vector<std::pair<std::string, std::vector<uint8_t>>> &entries) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr) << path;
    for (const auto &entry : entries) {
        ASSERT_EQ(zipOpenNewFileInZip(zip, entry.first.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, entry.second.data(), static_cast<unsigned>(entry.second.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// The harness's last frame of a cartridge file on the given console.
FrameRgb harness_picture(const std::string &cart_path, bool sgm, bool ntsc) {
    MachinePtr machine = harness_new_machine();
    EXPECT_TRUE(harness_boot(machine.get(), cart_path.c_str(), PsgSink{nullptr, nullptr}, ntsc ? 1 : 0));
    machine_set_sgm(machine.get(), sgm ? 1 : 0);
    harness_run_frames(machine.get(), FRAMES);
    return frame_rgb_from_indexed(machine->vdp.frame, FRAME_WIDTH, FRAME_HEIGHT, vdp_palette);
}

class HeadlessConsole : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<uint8_t> sgm = padded_cart("sgm_ram_ay");
        const std::vector<uint8_t> tstates = padded_cart("cpu_tstates");
        const std::vector<uint8_t> banked = harness_read_file(harness_rom_path("banked_cart"));
        write_file(sgm_rom_, sgm);
        write_file(tstates_rom_, tstates);
        write_file(banked_rom_, banked);
        write_zip(sgm_zip_, {{"readme.txt", {'h', 'i'}}, {"games/sgm.rom", sgm}});
        write_zip(sgm_upper_zip_, {{"SGM.COL", sgm}});
        write_zip(banked_zip_, {{"banked.rom", banked}});
        write_zip(text_zip_, {{"readme.txt", std::vector<uint8_t>(8192, 'x')}});
        write_file(not_zip_, std::vector<uint8_t>(8192, 'x'));
    }
    void TearDown() override {
        for (const std::string *path : {&sgm_rom_, &tstates_rom_, &banked_rom_, &sgm_zip_, &sgm_upper_zip_,
                                        &banked_zip_, &text_zip_, &not_zip_, &out_}) {
            std::remove(path->c_str());
        }
    }

    const std::string sgm_rom_ = temp_path("sgm.rom");
    const std::string tstates_rom_ = temp_path("tstates.rom");
    const std::string banked_rom_ = temp_path("banked.rom");
    const std::string sgm_zip_ = temp_path("sgm.zip");
    const std::string sgm_upper_zip_ = temp_path("sgm_upper.ZIP");
    const std::string banked_zip_ = temp_path("banked.zip");
    const std::string text_zip_ = temp_path("text.zip");
    const std::string not_zip_ = temp_path("not_an_archive.zip");
    const std::string out_ = temp_path("frame.png");
};

TEST_F(HeadlessConsole, RunsTheProgramsConsoleAndItsOptions) {
    const std::string boot = quoted(harness_rom_path("boot"));
    const std::string frames = " " + std::to_string(FRAMES) + " ";
    struct Row {
        const char *situation;
        std::string before, cart, after;   // options before the bios, the cartridge, options after the picture
        int status;                        // 0: the picture below; 2: usage; 1: a file problem
        std::string expected_cart;         // the bare file the harness runs
        bool sgm, ntsc;
    };
    const Row rows[] = {
        {"a module cartridge with the module in", "", sgm_rom_, "", 0, sgm_rom_, true, true},
        {"the module taken out", "--no-sgm ", sgm_rom_, "", 0, sgm_rom_, false, true},
        {"options after the picture", "", sgm_rom_, " --no-sgm", 0, sgm_rom_, false, true},
        {"NTSC timing", "", tstates_rom_, "", 0, tstates_rom_, true, true},
        {"PAL timing", "--pal ", tstates_rom_, "", 0, tstates_rom_, true, false},
        {"PAL without the module", "--pal --no-sgm ", sgm_rom_, "", 0, sgm_rom_, false, false},
        {"a zip's first cartridge entry", "", sgm_zip_, "", 0, sgm_rom_, true, true},
        {"a zip named in capitals, a .COL entry", "", sgm_upper_zip_, "", 0, sgm_rom_, true, true},
        {"a banked cartridge bare", "", banked_rom_, "", 0, banked_rom_, true, true},
        {"a banked cartridge in a zip", "", banked_zip_, "", 0, banked_rom_, true, true},
        {"a zip without a cartridge", "", text_zip_, "", 1, "", true, true},
        {"a .zip that is no archive", "", not_zip_, "", 1, "", true, true},
        {"an option the tool does not know", "--ntsc ", sgm_rom_, "", 2, "", true, true},
        {"a fifth argument beside an option", "--pal ", sgm_rom_, " extra", 2, "", true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.situation);
        std::remove(out_.c_str());
        EXPECT_EQ(run_tool(row.before + boot + " " + quoted(row.cart) + frames + quoted(out_) + row.after),
                  row.status);
        FrameRgb written;
        const bool have_picture = frame_png_read(out_.c_str(), &written);
        EXPECT_EQ(have_picture, row.status == 0) << "a picture is written only on success";
        if (!have_picture || row.status != 0) continue;
        EXPECT_TRUE(written.rgb == harness_picture(row.expected_cart, row.sgm, row.ntsc).rgb)
            << "not the frame of that console";
    }
}

// The pictures above tell the consoles apart: the module cartridge's
// checks fail without the module, the T-state counts leave their windows
// in the longer PAL frame.
TEST_F(HeadlessConsole, TheComparedPicturesDiffer) {
    EXPECT_FALSE(harness_picture(sgm_rom_, true, true).rgb == harness_picture(sgm_rom_, false, true).rgb);
    EXPECT_FALSE(harness_picture(tstates_rom_, true, true).rgb == harness_picture(tstates_rom_, true, false).rgb);
}

// What the tool says on standard error, with its exit status.
int run_tool_said(const std::string &arguments, const std::string &said_path, std::string *said) {
#ifdef CV_TARGET_RUN
    const std::string command = "'" CV_TARGET_RUN "' '" CV_HEADLESS "' " + arguments + " 2>" + quoted(said_path);
#else
    const std::string command = std::string("'") + CV_HEADLESS + "' " + arguments + " 2>" + quoted(said_path);
#endif
    const int status = std::system(command.c_str());
    const std::vector<uint8_t> bytes = harness_read_file(said_path);
    said->assign(bytes.begin(), bytes.end());
    std::remove(said_path.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The tool takes cartridges by the program's file rules and says what the
// program says: a cartridge above 32 KB and below 64 KB is cut (bare or in
// an archive), and an archive's entry of 4096 bytes loads as the bare file.
TEST_F(HeadlessConsole, SaysWhatTheProgramSaysOfACartridge) {
    std::vector<uint8_t> cut = padded_cart("sgm_ram_ay");
    cut.resize(40000, 0xFF);
    std::vector<uint8_t> small = harness_read_file(harness_rom_path("sgm_ram_ay"));
    ASSERT_LE(small.size(), 4096u);
    small.resize(4096, 0xFF);
    const std::string cut_rom = temp_path("cut.rom"), cut_zip = temp_path("cut.zip"), small_zip = temp_path("small.zip");
    write_file(cut_rom, cut);
    write_zip(cut_zip, {{"cut.rom", cut}});
    write_zip(small_zip, {{"small.rom", small}});
    const std::string boot = quoted(harness_rom_path("boot"));
    const struct {
        const char *situation;
        std::string cart;
        bool cut;
    } rows[] = {
        {"a bare file of 40000 bytes", cut_rom, true},
        {"that file in an archive", cut_zip, true},
        {"an archive's entry of 4096 bytes", small_zip, false},
        {"a cartridge of 8 KB", sgm_rom_, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.situation);
        std::string said;
        EXPECT_EQ(run_tool_said(boot + " " + quoted(row.cart) + " 1 " + quoted(out_), temp_path("said.txt"), &said), 0);
        EXPECT_EQ(said, row.cut ? row.cart + ": " + CART_CUT_TEXT + "\n" : std::string());
    }
    for (const std::string &path : {cut_rom, cut_zip, small_zip}) std::remove(path.c_str());
}

}  // namespace
