/*
 * Turns editor documents to and from marked-up text, gives a test its own folder, and feeds the
 * editor queued button events on a fake clock. The clock, event queue and pending leap all live in
 * the global button_script, which the two functions hooked into the platform read and change.
 * script_install must come before any queuing, since it resets that state. After that only polling
 * moves time forward.
 */
#include "tests/editor/editor_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

void doc_set(EditorDocument *doc, const std::string &text) {
    editor_doc_empty(doc);
    doc->line_count = 0;
    int index = 0;
    // The <= gives empty text one empty line and keeps the one after a final newline: "a\n" yields
    // "a" and "".
    for (size_t from = 0; from <= text.size();) {
        size_t to = text.find('\n', from);
        if (to == std::string::npos) {
            to = text.size();
        }
        std::string line = text.substr(from, to - from);
        from = to + 1;
        uint32_t flags = 0;
        if (!line.empty() && line.back() == '~') {
            flags = EDITOR_LINE_CONTINUES;
            line.pop_back();
        } else if (!line.empty() && line.back() == '+') {
            flags = EDITOR_LINE_CONTINUES | EDITOR_LINE_SPLIT;
            line.pop_back();
        }
        const size_t bar = line.find('|');
        if (bar != std::string::npos) {
            line.erase(bar, 1);
            doc->cursor_line = index;
            doc->cursor_col = static_cast<int>(bar);
            // Underscores count as padding only when the cursor stands at the end: "ab__|" stores
            // "ab" with column 4, while "a|b_" keeps its underscore.
            while (!line.empty() && line.back() == '_' && static_cast<size_t>(doc->cursor_col) >= line.size()) {
                line.pop_back();
            }
        }
        editor_line_insert(doc, index++, line.data(), static_cast<int>(line.size()), flags);
    }
    if (doc->line_count == 0) {
        doc->line_count = 1;
    }
}

std::string doc_show(const EditorDocument *doc) {
    std::string out;
    for (int i = 0; i < doc->line_count; i++) {
        std::string line(editor_line_text(doc, i), static_cast<size_t>(editor_line_length(doc, i)));
        if (i == doc->cursor_line) {
            const size_t col = static_cast<size_t>(doc->cursor_col);
            if (col > line.size()) {
                line.append(col - line.size(), '_');
            }
            line.insert(col, "|");
        }
        // Tested first because a split line, as doc_set builds it, also carries the continues flag
        // and would otherwise show as "~".
        if (editor_line_split(doc, i)) {
            line += "+";
        } else if (editor_line_continues(doc, i)) {
            line += "~";
        }
        out += (i > 0 ? "\n" : "") + line;
    }
    return out;
}

std::string doc_words(int count) {
    std::string out;
    // Whole words are added until count is reached, then the excess is cut: 7 gives "w000 w0". The
    // remainder keeps numbers to three digits, so the text repeats after 5000 characters.
    for (int w = 0; static_cast<int>(out.size()) < count; w++) {
        char word[8];
        std::snprintf(word, sizeof word, "w%03d ", w % 1000);
        out += word;
    }
    out.resize(static_cast<size_t>(count));
    return out;
}

EditorTempDir::EditorTempDir(const std::string &name, bool enter) {
    path = (fs::path(testing::TempDir()) / ("editor_" + std::to_string(getpid()) + "_" + name)).string();
    // Clears what an earlier run may have left. A second object with the same name in this process
    // would empty the first one's folder.
    fs::remove_all(path);
    fs::create_directories(path);
    if (enter) {
        previous = fs::current_path().string();
        fs::current_path(path);
    }
}

EditorTempDir::~EditorTempDir() {
    // A non-empty previous also records that the folder was entered; the process leaves it before
    // it is deleted.
    if (!previous.empty()) {
        fs::current_path(previous);
    }
    fs::remove_all(path);
}

std::string EditorTempDir::file(const std::string &name) const {
    return path + "/" + name;
}

// A file that can't be opened reads as an empty string, just like an empty file.
std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void write_file(const std::string &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

bool file_exists(const std::string &path) {
    return fs::exists(path);
}

ButtonScript button_script;

// Long after the last event: the script has nothing more to give.
constexpr uint32_t SCRIPT_GIVE_UP_MS = 120000;

static uint32_t script_ticks_ms() {
    return button_script.now_ms;
}

static int script_poll_event(SDL_Event *event) {
    ButtonScript &script = button_script;
    script.now_ms++;
    if (script.jump_ms != 0 && script.now_ms >= script.jump_at_ms) {
        script.now_ms += script.jump_ms;
        script.jump_ms = 0;
    }
    // Only the front is examined, so events must be queued in time order; a later one at the front
    // holds back those behind it. Each poll hands out at most one, even when a leap made several
    // due.
    if (!script.events.empty() && script.events.front().at_ms <= script.now_ms) {
        *event = script.events.front().event;
        script.events.pop_front();
        return 1;
    }
    // Again after each further wait: an editor that asks before the program
    // ends takes the second close as the answer.
    if (script.events.empty() && script.now_ms > script.last_ms + SCRIPT_GIVE_UP_MS) {
        script.gave_up = true;
        // Restarts the wait: with last_ms at 1000 and no leap, the closes come at 121001 and
        // 241002.
        script.last_ms = script.now_ms;
        *event = SDL_Event{};
        event->type = SDL_QUIT;
        return 1;
    }
    return 0;
}

void script_install(uint32_t start_ms) {
    button_script = ButtonScript{};
    button_script.now_ms = start_ms;
    button_script.last_ms = start_ms;
    platform.ticks_ms = script_ticks_ms;
    platform.poll_event = script_poll_event;
}

void script_button(int n, bool down, uint32_t at_ms) {
    SDL_Event event = {};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = 0;
    event.jbutton.button = static_cast<Uint8>(n);
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    button_script.events.push_back({at_ms, event});
    // The maximum keeps an event queued with an earlier time from shortening the wait before
    // giving up.
    button_script.last_ms = std::max(button_script.last_ms, at_ms);
}

size_t script_pending_events() {
    return button_script.events.size();
}

// Holds one leap, used once; a second call replaces a pending one. With 50 and 300, the poll that
// brings the clock to 50 leaves it at 350.
void script_jump(uint32_t at_ms, uint32_t by_ms) {
    button_script.jump_at_ms = at_ms;
    button_script.jump_ms = by_ms;
}

// For buttons 10 and 12 at 100: presses at 100 and 105, releases of 12 at 130 and 10 at 135, and
// 140 is returned.
uint32_t script_chord(const std::vector<int> &buttons, uint32_t at_ms) {
    uint32_t at = at_ms;
    for (int n : buttons) {
        script_button(n, true, at);
        at += 5;
    }
    at += 20;
    for (auto n = buttons.rbegin(); n != buttons.rend(); ++n) {
        script_button(*n, false, at);
        at += 5;
    }
    return at;
}

uint32_t script_tap(std::initializer_list<int> buttons, uint32_t at_ms, uint32_t hold_ms) {
    for (int n : buttons) {
        script_button(n, true, at_ms);
    }
    for (int n : buttons) {
        script_button(n, false, at_ms + hold_ms);
    }
    return at_ms + hold_ms;
}
