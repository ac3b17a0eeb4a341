// The help viewer: the text read once, a page of it drawn over the help
// picture, and the scrolling buttons.
#include "frontend/help_view.h"

#include <cstdio>
#include <cstring>

#include "frontend/app.h"
#include "frontend/file_bytes.h"
#include "frontend/menu.h"

// A line is cut at its first line feed or carriage return; fgets's limit
// splits a longer line into several.
static void help_read_file(HelpText *help, FILE *file) {
    char line[HELP_LINE_LIMIT + 1];
    while (help->line_count < HELP_MAX_LINES && std::fgets(line, sizeof line, file) != nullptr) {
        line[std::strcspn(line, "\r\n")] = '\0';
        help->lines.emplace_back(line);
        help->line_count++;
    }
}

void help_read(App *app) {
    HelpText &help = app->menus.help;
    if (help.line_count > 0) {
        return;
    }
    help.top = 0;
    help.lines.clear();
    FILE *file = file_open_for_reading(HELP_PATH);
    if (file == nullptr) {
        help.lines.emplace_back("no help file found !");
        help.line_count = 1;
        return;
    }
    help.line_count = 0;
    help_read_file(&help, file);
    std::fclose(file);
}

void help_draw(App *app) {
    const HelpText &help = app->menus.help;
    gfx_show_help_image(app);
    for (int row = 0; row < HELP_PAGE_ROWS; row++) {
        const int line = help.top + row;
        const char *text = line < help.line_count ? help.lines[static_cast<size_t>(line)].c_str() : "";
        menu_print_padded(app, 0, 10 * row, text, HELP_ROW_WIDTH, MENU_CYAN);
    }
}

// UP and DOWN a line, exactly LEFT or RIGHT a page; RIGHT only while a
// line is left below the next page's first.
static void help_scroll(HelpText *help, ButtonMask mask) {
    if (mask & BUTTON_UP) {
        if (help->top > 0) help->top--;
    } else if (mask & BUTTON_DOWN) {
        if (help->top + 1 < help->line_count) help->top++;
    } else if (mask == BUTTON_LEFT) {
        help->top = help->top <= HELP_PAGE_ROWS ? 0 : help->top - HELP_PAGE_ROWS;
    } else if (mask == BUTTON_RIGHT) {
        if (help->top + HELP_PAGE_ROWS + 1 < help->line_count) help->top += HELP_PAGE_ROWS;
    }
}

constexpr ButtonMask HELP_MASK_BITS = 0xFFFF;

// The buttons held now wait for their release; a message of the menu
// below goes with it.
static void help_enter(App *app, const InputFrame &frame, int32_t, bool) {
    app->menus.help.repeat = input_repeat_start(HELP_MASK_BITS, frame);
    app->menus.message.shown = false;
    help_read(app);
}

static ScreenStep help_update(App *app, InputFrame *frame) {
    HelpText &help = app->menus.help;
    ButtonMask mask = 0;
    while (input_repeat_next(&help.repeat, frame, true, &mask)) {
        if (mask & BUTTON_SELECT) {
            return SCREEN_STEP_POP;
        }
        help_scroll(&help, mask);
    }
    return SCREEN_STEP_STAY;
}

static uint32_t help_wait_ms(const App *app, const InputFrame &frame) {
    return input_repeat_wait_ms(app->menus.help.repeat, frame);
}

const ScreenOps SCREEN_OPS_HELP = {"help", help_enter, help_update, help_draw, help_wait_ms};
