// The comment file as the document reads and writes it: line ends, the
// characters a line may hold, the 2047-character read limit, the
// continuation spaces and the extra line end, and the file on disk
// (written through a temporary file, deleted for an empty document).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "formats/comment_file.h"
#include "frontend/editor_doc.h"
#include "tests/editor/editor_test_support.h"

namespace {

// The names in a folder.
std::vector<std::string> folder_names(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

struct DocDeleter {
    void operator()(EditorDocument *doc) const { editor_doc_destroy(doc); }
};

// googletest builds a new fixture for each test, so nothing passes from one test to the next. The
// loops over a table reuse one document, though, and rely on load or doc_set to replace what the
// last case left.
class EditorFile : public testing::Test {
protected:
    std::unique_ptr<EditorDocument, DocDeleter> doc{editor_doc_create()};
    void SetUp() override { ASSERT_NE(doc, nullptr); }
    // Passes the byte count, so a NUL in the middle reaches the reader too. The result is in
    // doc_show's notation: | at the cursor, a line feed between display lines, ~ or + at the end
    // of a line that the next one continues.
    std::string load(const std::string &bytes) {
        editor_load_text(doc.get(), reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
        return doc_show(doc.get());
    }
    std::string format() {
        std::string out;
        editor_format(doc.get(), &out);
        return out;
    }
};

struct ReadCase {
    const char *what;
    std::string bytes;
    std::string lines;
};

const std::string LONG_WORD(2047, 'x');

// The expected texts start with | because loading puts the cursor at the start. The explicit
// length lets the text with a NUL pass whole, and splitting "\x01" from "b" keeps the b from being
// read as another hex digit.
const ReadCase READ_CASES[] = {
    {"nothing at all is one empty line", "", "|"},
    {"CR LF ends a line", "one\r\ntwo\r\n", "|one\ntwo"},
    {"a line feed alone ends a line", "one\ntwo\n", "|one\ntwo"},
    {"a carriage return alone ends a line", "one\rtwo\r", "|one\rtwo"},
    {"the last line needs no line end", "one\r\ntwo", "|one\ntwo"},
    {"empty lines stay", "one\r\n\r\n\r\ntwo\r\n", "|one\n\n\ntwo"},
    {"control characters become spaces, tabs stay", std::string("a\x01" "b\tc\x1f" "d\x7f", 8), "|a b\tc d\x7f"},
    {"a NUL in a line is a space", std::string("a\0b\r\n", 5), "|a b"},
};

TEST_F(EditorFile, ReadsOneParagraphPerFileLine) {
    for (const ReadCase &c : READ_CASES) {
        SCOPED_TRACE(c.what);
        std::string expected = c.lines;
        // A lone CR is written above as "\r" between the lines.
        for (size_t at; (at = expected.find('\r')) != std::string::npos;) {
            expected[at] = '\n';
        }
        EXPECT_EQ(load(c.bytes), expected);
        // Reading is not an edit; if it set the flag, merely opening a file would make leaving the
        // editor write it back.
        EXPECT_EQ(doc->modified, 0);
    }
}

TEST_F(EditorFile, AFileLineLongerThan2047CharactersIsReadAsSeveral) {
    size_t pos = 0;
    char line[COMMENT_FILE_LINE_MAX + 1];
    const std::string bytes = LONG_WORD + "yy\r\n" + LONG_WORD + "\r\nz";
    const uint8_t *data = reinterpret_cast<const uint8_t *>(bytes.data());
    // pos moves past what was read. The first call stops at offset 2047 inside the word, the
    // second takes yy and its line end up to 2051, the third also takes the CR LF after 4098, so
    // the fourth starts at z, at 4100; -1 then says the data is used up.
    EXPECT_EQ(comment_file_next_line(data, bytes.size(), &pos, line), 2047);
    EXPECT_EQ(comment_file_next_line(data, bytes.size(), &pos, line), 2);
    EXPECT_EQ(std::string(line), "yy");
    // Exactly 2047 characters: the line end is this line's, no empty line follows.
    EXPECT_EQ(comment_file_next_line(data, bytes.size(), &pos, line), 2047);
    EXPECT_EQ(comment_file_next_line(data, bytes.size(), &pos, line), 1);
    EXPECT_EQ(std::string(line), "z");
    EXPECT_EQ(comment_file_next_line(data, bytes.size(), &pos, line), -1);
}

struct WriteCase {
    const char *what;
    std::string lines;
    std::string bytes;
};

const WriteCase WRITE_CASES[] = {
    {"every paragraph ends in CR LF", "|one\ntwo", "one\r\ntwo\r\n"},
    {"a wrapping point is one space", "|" + std::string(53, 'a') + "~\nbb", std::string(53, 'a') + " bb\r\n"},
    {"a split word comes back whole", "|" + std::string(53, 'a') + "+\nbb", std::string(53, 'a') + "bb\r\n"},
    {"an empty last line is one more line end", "|one\n", "one\r\n\r\n"},
    {"empty lines in between are written as they are", "|one\n\ntwo", "one\r\n\r\ntwo\r\n"},
};

TEST_F(EditorFile, WritesDisplayLinesBackAsParagraphs) {
    for (const WriteCase &c : WRITE_CASES) {
        SCOPED_TRACE(c.what);
        doc_set(doc.get(), c.lines);
        EXPECT_EQ(format(), c.bytes);
    }
}

TEST_F(EditorFile, AWrappedLineComesBackWithSingleSpacesAtItsWrappingPoints) {
    // 121 characters of words with runs of blanks where the lines are cut.
    const std::string first = std::string(48, 'a') + " bbbb", second = std::string(48, 'c') + " dddd";
    // 53 + 3 + 53 + 3 + 9 = 121 characters. Both cuts fall after a full 53-column line, and
    // loading drops the blanks there.
    const std::string line = first + "   " + second + "\t\t " + "eeee ffff";
    EXPECT_EQ(load(line + "\r\n"), "|" + first + "~\n" + second + "~\neeee ffff");
    editor_insert_char(doc.get(), 'Q');
    EXPECT_EQ(format(), "Q" + first + " " + second + " eeee ffff\r\n");
}

TEST_F(EditorFile, SavingWritesThroughATemporaryFileAndTellsTheFileExists) {
    EditorTempDir dir("save");
    const std::string path = dir.file("game.txt");
    write_file(path, "old\r\n");
    ASSERT_TRUE(editor_load(doc.get(), path.c_str()));
    EXPECT_EQ(doc_show(doc.get()), "|old");
    doc->cursor_col = 3;
    editor_insert_char(doc.get(), '!');
    bool exists = false;
    EXPECT_EQ(editor_save(doc.get(), &exists), 0);
    EXPECT_TRUE(exists);
    EXPECT_EQ(doc->modified, 0);
    EXPECT_EQ(read_file(path), "old!\r\n");
    EXPECT_EQ(folder_names(dir.path), std::vector<std::string>{"game.txt"}) << "no temporary file is left";
}

TEST_F(EditorFile, AnEmptyDocumentDeletesItsFile) {
    EditorTempDir dir("empty");
    const std::string path = dir.file("game.txt");
    write_file(path, "text\r\n");
    ASSERT_TRUE(editor_load(doc.get(), path.c_str()));
    doc->cursor_col = 4;
    for (int k = 0; k < 4; k++) {
        editor_backspace(doc.get());
    }
    ASSERT_TRUE(editor_doc_is_empty(doc.get()));
    bool exists = true;
    EXPECT_EQ(editor_save(doc.get(), &exists), 0);
    EXPECT_FALSE(exists);
    EXPECT_FALSE(file_exists(path));
    EXPECT_EQ(doc->modified, 0);
}

TEST_F(EditorFile, AFileThatCannotBeOpenedGivesAnEmptyDocumentBoundToIt) {
    EditorTempDir dir("missing");
    const std::string path = dir.file("none.txt");
    // The leftover text and the set flag show that a failed load still resets the document. The
    // path is kept because editor_save takes none and needs it from the document.
    doc_set(doc.get(), "left|over");
    doc->modified = 1;
    EXPECT_FALSE(editor_load(doc.get(), path.c_str()));
    EXPECT_EQ(doc_show(doc.get()), "|");
    EXPECT_EQ(std::string(doc->path), path);
    EXPECT_EQ(doc->modified, 0);
}

// A save into a folder that is not there writes nothing, says why and
// keeps the document changed, so that it can be tried again.
TEST_F(EditorFile, AFailedSaveWritesNothingSaysWhyAndStaysChanged) {
    EditorTempDir dir("fail");
    const std::string path = dir.file("no_folder/game.txt");
    editor_doc_new(doc.get(), path.c_str());
    editor_insert_char(doc.get(), 'x');
    bool exists = true;
    std::string reason;
    EXPECT_EQ(editor_save(doc.get(), &exists, &reason), 1);
    EXPECT_TRUE(exists) << "a failure leaves the flag as it was";
    EXPECT_EQ(doc->modified, 1);
    EXPECT_EQ(reason, std::strerror(ENOENT));
    EXPECT_FALSE(file_exists(path));
    std::filesystem::create_directory(dir.file("no_folder"));
    EXPECT_EQ(editor_save(doc.get(), &exists, &reason), 0) << "the retry";
    EXPECT_EQ(read_file(path), "x\r\n");
}

// A save whose last step fails (the name is taken by a folder, which the
// written file cannot replace) keeps what was there and leaves no
// temporary file behind.
TEST_F(EditorFile, AFailedSaveKeepsWhatWasThere) {
    EditorTempDir dir("kept");
    const std::string path = dir.file("game.txt");
    std::filesystem::create_directory(path);
    write_file(path + "/inside", "old\r\n");
    editor_doc_new(doc.get(), path.c_str());
    editor_insert_char(doc.get(), 'x');
    bool exists = false;
    EXPECT_EQ(editor_save(doc.get(), &exists), 1);
    EXPECT_EQ(read_file(path + "/inside"), "old\r\n");
    EXPECT_EQ(folder_names(dir.path), std::vector<std::string>{"game.txt"}) << "no temporary file is left";
}

// What does not fit is shown as far as it goes, and never saved: saving
// would write back less than was read.
TEST_F(EditorFile, ReadingStopsAt50000DisplayLinesAndWhatDoesNotFitIsReadOnly) {
    std::string bytes;
    for (int i = 0; i < EDITOR_MAX_LINES / 2 + 10; i++) {
        bytes += std::string(53, 'a') + " b\r\n";   // two display lines each
    }
    load(bytes);
    EXPECT_EQ(doc->line_count, EDITOR_MAX_LINES);
    EXPECT_EQ(doc->read_only, 1);
    EXPECT_EQ(doc->note, "Read only: it is over 50000 lines !");
}

TEST_F(EditorFile, A60000LineFileOnDiskIsNeverWrittenBackShorter) {
    EditorTempDir dir("long");
    const std::string path = dir.file("cheat.txt");
    std::string bytes;
    for (int i = 0; i < 60000; i++) {
        bytes += "7020-05 Infinite lives\r\n";
    }
    write_file(path, bytes);
    ASSERT_TRUE(editor_load(doc.get(), path.c_str()));
    EXPECT_EQ(doc->read_only, 1);
    doc->modified = 1;
    bool exists = true;
    std::string reason;
    EXPECT_EQ(editor_save(doc.get(), &exists, &reason), 1);
    EXPECT_EQ(read_file(path), bytes);
}

// The file as read, byte for byte, or read-only with the reason.
struct RoundCase {
    const char *what;
    std::string bytes;
    const char *note;   // "" when the file can be edited
};

const RoundCase ROUND_CASES[] = {
    {"CR LF ends stay", "one\r\ntwo\r\n", ""},
    {"line feeds stay", "one\ntwo\n", ""},
    {"carriage returns stay", "one\rtwo\r", ""},
    {"no end after the last line stays so", "one\ntwo", ""},
    {"empty lines at the end stay", "one\n\n\n", ""},
    {"a long word comes back whole", std::string(2047, 'w') + "\n", ""},
    {"a 5000-character line", std::string(5000, 'w') + "\r\n", "Read only: a line is over 2047 characters !"},
    {"a NUL", std::string("a\0b\r\n", 5), "Read only: it holds control characters !"},
    {"a control byte", "a\x01" "b\n", "Read only: it holds control characters !"},
    {"mixed line ends", "one\r\ntwo\n", "Read only: its line ends are mixed !"},
    {"blanks at a wrapping point", std::string(53, 'a') + "   b\n", "Read only: its blanks at a wrapping point would change !"},
};

TEST_F(EditorFile, AFileComesBackAsItWasReadOrIsReadOnly) {
    for (const RoundCase &c : ROUND_CASES) {
        SCOPED_TRACE(c.what);
        load(c.bytes);
        EXPECT_EQ(doc->note, c.note);
        EXPECT_EQ(doc->read_only, c.note[0] != '\0' ? 1 : 0);
        if (doc->read_only == 0) {
            EXPECT_EQ(format(), c.bytes);
        }
    }
}

TEST_F(EditorFile, AnEditKeepsTheFilesOwnLineEnds) {
    load("one\ntwo");
    editor_insert_char(doc.get(), 'Q');
    EXPECT_EQ(format(), "Qone\ntwo");
    editor_new_line(doc.get());
    EXPECT_EQ(format(), "Q\none\ntwo");
}

// A file that is there but cannot be read opens read-only and empty, and
// nothing replaces it. As root a mode of 000 does not stop reading: a
// folder in the file's place does.
TEST_F(EditorFile, AnUnreadableFileIsRefusedAndNeverOverwritten) {
    EditorTempDir dir("unreadable");
    const std::string path = dir.file("game.txt");
    if (geteuid() == 0) {
        std::filesystem::create_directory(path);
    } else {
        write_file(path, "secret\r\n");
        chmod(path.c_str(), 0);
    }
    EXPECT_FALSE(editor_load(doc.get(), path.c_str()));
    EXPECT_EQ(doc->read_only, 1);
    EXPECT_EQ(doc->note.rfind("Can't read file: ", 0), 0u) << doc->note;
    editor_insert_char(doc.get(), 'x');
    doc->modified = 1;
    bool exists = true;
    EXPECT_EQ(editor_save(doc.get(), &exists), 1);
    if (geteuid() == 0) {
        EXPECT_TRUE(std::filesystem::is_directory(path));
    } else {
        chmod(path.c_str(), 0600);
        EXPECT_EQ(read_file(path), "secret\r\n");
    }
}

TEST_F(EditorFile, AChangeOnDiskSinceReadingIsNoticed) {
    EditorTempDir dir("changed");
    const std::string path = dir.file("game.txt");
    write_file(path, "mine\r\n");
    ASSERT_TRUE(editor_load(doc.get(), path.c_str()));
    EXPECT_FALSE(editor_file_changed(doc.get()));
    write_file(path, "theirs, longer\r\n");
    EXPECT_TRUE(editor_file_changed(doc.get()));
    editor_insert_char(doc.get(), 'x');
    bool exists = false;
    EXPECT_EQ(editor_save(doc.get(), &exists), 0);
    EXPECT_FALSE(editor_file_changed(doc.get())) << "the saved file is the one known now";
    std::filesystem::remove(path);
    EXPECT_TRUE(editor_file_changed(doc.get()));
}

}  // namespace
