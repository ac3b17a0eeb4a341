// A start that cannot go on says why before the program ends: on standard
// error, and on the screen when there is one, naming every file by its full
// path (the program may have been started from another folder).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "frontend/app.h"
#include "platform/platform.h"

constexpr int APP_FAILURE_LEFT = 4;
constexpr int APP_FAILURE_TOP = 8;
constexpr int APP_FAILURE_LINE = 12;
constexpr int APP_FAILURE_COLUMNS = (SCREEN_WIDTH - 2 * APP_FAILURE_LEFT) / 6;   // the font is 6 pixels wide
constexpr uint32_t APP_FAILURE_HOLD_MS = 5000;

// snprintf for messages: a text too long for its buffer is cut, which a
// message may be.
static void app_text(char *out, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));
static void app_text(char *out, size_t size, const char *format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(out, size, format, arguments);
    va_end(arguments);
}

void app_full_path(const App *app, const char *name, char *out, size_t size) {
    const char *home = app->session.HomeDir;
    char folder[APP_FAILURE_MESSAGE_SIZE / 2];
    if (home[0] == '/') {
        app_text(out, size, "%s/%s", home, name);
        return;
    }
    if (getcwd(folder, sizeof folder) == nullptr) {
        app_text(folder, sizeof folder, ".");
    }
    const bool here = std::strcmp(home, ".") == 0 || home[0] == '\0';
    app_text(out, size, "%s%s%s/%s", std::strcmp(folder, "/") == 0 ? "" : folder, here ? "" : "/", here ? "" : home,
             name);
}

void app_file_problem(const char *path, size_t read, size_t needed, char *out, size_t size) {
    struct stat status;
    if (stat(path, &status) != 0) {
        app_text(out, size, "%s", std::strerror(errno));
    } else if (S_ISDIR(status.st_mode)) {
        app_text(out, size, "it is a folder, not a file");
    } else if (!S_ISREG(status.st_mode)) {
        app_text(out, size, "it is not a regular file");
    } else if (access(path, R_OK) != 0) {
        app_text(out, size, "%s", std::strerror(errno));
    } else if (read < needed) {
        app_text(out, size, "it holds %zu bytes, %zu are needed", read, needed);
    } else {
        app_text(out, size, "it cannot be read");
    }
}

// The message in lines of the screen's width, broken after a space or a
// "/" where one is near, in red on black, held for a few seconds.
static void app_show_failure(App *app, const char *message) {
    if (app->screen.surface == nullptr) {
        return;
    }
    const uint16_t red = gfx_map_rgb(app, 255, 64, 64);
    gfx_clear_screen(app, 0);
    int y = APP_FAILURE_TOP;
    const char *at = message;
    while (*at != '\0' && y + APP_FAILURE_LINE <= SCREEN_HEIGHT) {
        size_t length = std::strlen(at);
        if (length > size_t(APP_FAILURE_COLUMNS)) {
            length = APP_FAILURE_COLUMNS;
            for (size_t cut = length; cut > size_t(APP_FAILURE_COLUMNS) / 2; cut--) {
                if (at[cut - 1] == ' ' || at[cut - 1] == '/') {
                    length = cut;
                    break;
                }
            }
        }
        char line[APP_FAILURE_COLUMNS + 1];
        std::memcpy(line, at, length);
        line[length] = '\0';
        gfx_draw_text(app, APP_FAILURE_LEFT, y, line, red);
        at += length;
        y += APP_FAILURE_LINE;
    }
    gfx_flip(app);
    // Any button, or closing the window, ends the wait early.
    input_hold(app, APP_FAILURE_HOLD_MS, BUTTON_OUTPUT_BITS);
}

void app_start_failed(App *app, const char *format, ...) {
    char message[APP_FAILURE_MESSAGE_SIZE];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "colecowiz: %s\n", message);
    std::fflush(stderr);
    app_show_failure(app, message);
    app->exit_status = 1;
}
