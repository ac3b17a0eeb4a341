// Files the program only reads, met as a FIFO: opening one for reading
// waits for a writer, so every reader must refuse it at once. Each read
// runs on a thread of its own; one still waiting after a generous time is
// let go by opening the FIFO for writing, and the test fails.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "files_test_support.h"
#include "frontend/file_browser.h"
#include "frontend/file_bytes.h"
#include "frontend/help_view.h"
#include "platform/platform_surface.h"

namespace {

constexpr auto FIFO_PATIENCE = std::chrono::seconds(10);

// Whether `read` came back by itself; a reader stuck in open() is freed.
bool returns_without_writer(const std::string &fifo, const std::function<void()> &read) {
    std::packaged_task<void()> task(read);
    std::future<void> done = task.get_future();
    std::thread reader(std::move(task));
    const bool returned = done.wait_for(FIFO_PATIENCE) == std::future_status::ready;
    if (!returned) {
        const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) close(writer);   // the reader sees the end of the file
    }
    reader.join();
    return returned;
}

class FifoRead : public FilesTest {
protected:
    std::string make_fifo(const std::string &relative) {
        const std::string fifo = path(relative);
        EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0) << fifo;
        return fifo;
    }
};

TEST_F(FifoRead, TheFileReaderRefusesAFifo) {
    const std::string fifo = make_fifo("pipe.set");
    bool read = true;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(returns_without_writer(fifo, [&] { read = file_read(fifo.c_str(), 4096, &bytes); }));
    EXPECT_FALSE(read);
    FILE *file = nullptr;
    EXPECT_TRUE(returns_without_writer(fifo, [&] { file = file_open_for_reading(fifo.c_str()); }));
    EXPECT_EQ(file, nullptr);
    if (file != nullptr) fclose(file);
}

// The browser's preview reads the first line of txt/<game>.txt.
TEST_F(FifoRead, AGamesCommentFileThatIsAFifoGivesNoPreview) {
    const std::string fifo = make_fifo("txt/pipe.txt");
    preview_index_comments(app_);
    char line[64] = "unchanged";
    bool shown = true;
    EXPECT_TRUE(returns_without_writer(fifo, [&] { shown = preview_comment_line(app_, "pipe.rom", line, sizeof line); }));
    EXPECT_FALSE(shown);
}

// help.txt lies in the current folder.
TEST_F(FifoRead, AHelpFileThatIsAFifoIsNoHelp) {
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    ASSERT_EQ(chdir(home_.c_str()), 0);
    const std::string fifo = make_fifo("help.txt");
    app_->menus.help.lines.clear();
    app_->menus.help.line_count = -1;
    EXPECT_TRUE(returns_without_writer(fifo, [&] { help_read(app_); }));
    ASSERT_EQ(app_->menus.help.line_count, 1);
    EXPECT_EQ(app_->menus.help.lines[0], "no help file found !");
    ASSERT_EQ(chdir(before), 0);
}

// The pictures and keypad skins go through SDL_image.
TEST_F(FifoRead, APictureThatIsAFifoIsNoPicture) {
    const std::string fifo = make_fifo("pipe.png");
    SDL_Surface *image = nullptr;
    SDL_Surface *rgb = nullptr;
    EXPECT_TRUE(returns_without_writer(fifo, [&] { image = platform_load_image(fifo.c_str()); }));
    EXPECT_TRUE(returns_without_writer(fifo, [&] { rgb = platform_load_rgb24(fifo.c_str()); }));
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(rgb, nullptr);
    platform_free_surface(image);
    platform_free_surface(rgb);
}

}  // namespace
