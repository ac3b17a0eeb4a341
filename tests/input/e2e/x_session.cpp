/*
 * Runs a graphical program on a private Xvfb display and drives it from outside with shell
 * commands. The X server comes first, because it sets DISPLAY in this process and every child
 * forked later inherits it. The program is then forked into a temporary folder, its window is
 * found by title, and keys go to whichever window has the focus. Pictures come back through a
 * temporary PNG, and waiting is done by polling with short sleeps. Children are killed and reaped
 * before their folder is removed.
 */
#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

// The Xvfb child, or -1 when there is none; x_start_server sets it and x_stop_server clears it, so
// one server is tracked at a time.
static pid_t x_server_pid = -1;

void x_sleep_ms(int ms) {
    // The nanosecond part has to stay below one second: 1500 ms becomes 1 s and 500000000 ns.
    timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
}

std::string x_start_server(const char *screen) {
    int fds[2];
    if (pipe(fds) != 0) {
        return "no pipe";
    }
    x_server_pid = fork();
    if (x_server_pid == 0) {
        close(fds[0]);
        const int null_fd = open("/dev/null", O_WRONLY);
        dup2(null_fd, 1);
        dup2(null_fd, 2);
        // Xvfb inherits the pipe's write end across exec and writes its display number there, so
        // it needs the descriptor as text.
        const std::string fd_text = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd_text.c_str(), "-screen", "0", screen, "-nolisten",
               "tcp", "-noreset", static_cast<char *>(nullptr));
        _exit(127);
    }
    // With the parent's copy closed, a server that dies closes the last write end, and the read
    // below sees end of file instead of waiting out the poll.
    close(fds[1]);
    std::string number;
    pollfd waiting = {fds[0], POLLIN, 0};
    char c = 0;
    // The number ends at a newline: "1" and a newline give DISPLAY ":1". The 10 s limit applies to
    // each byte, not to the whole wait.
    while (poll(&waiting, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        x_stop_server();
        return "Xvfb did not start (is the xvfb package installed?)";
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return "";
}

void x_stop_server() {
    // The guard matters because kill with -1 would signal every process this user may signal. It
    // also makes a second stop harmless.
    if (x_server_pid > 0) {
        kill(x_server_pid, SIGTERM);
        waitpid(x_server_pid, nullptr, 0);
        x_server_pid = -1;
    }
}

static int x_shell(const std::string &command) {
    return std::system(command.c_str());
}

std::string x_copy_program_dir(const std::string &program_dir) {
    // A writable array, since mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/colecowiz_e2e_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        return "";
    }
    const std::string folder = pattern;
    // The "/." copies the contents, hidden files included, into the existing folder rather than
    // nesting a directory in it. The paths stand in single quotes, so they must not contain one.
    if (x_shell("cp -a '" + program_dir + "/.' '" + folder + "/'") != 0) {
        x_remove_folder(folder);
        return "";
    }
    return folder;
}

void x_remove_folder(const std::string &folder) {
    // A failed x_copy_program_dir returns an empty name, which is accepted here without running
    // anything.
    if (!folder.empty()) {
        x_shell("rm -rf '" + folder + "'");
    }
}

// In the child: ./colecowiz of the current folder in place of this
// process (through the target's runner where there is one).
[[noreturn]] static void x_exec_program() {
#ifdef CV_TARGET_RUN
    execl(CV_TARGET_RUN, CV_TARGET_RUN, "./colecowiz", static_cast<char *>(nullptr));
#else
    execl("./colecowiz", "colecowiz", static_cast<char *>(nullptr));
#endif
    // Reached only when exec fails; _exit keeps the forked child from running the test process's
    // exit handlers.
    _exit(127);
}

// In the child: into folder, a 1:1 window, no sound card and no leak
// report (the program is killed at the end of some tests).
static void x_enter_program_dir(const std::string &folder) {
    if (chdir(folder.c_str()) != 0) {
        _exit(126);
    }
    setenv("CV_SCALE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
}

pid_t x_start_program(const std::string &folder) {
    const pid_t pid = fork();
    if (pid == 0) {
        // Changing folder first puts the relative program.log into the program's copy.
        x_enter_program_dir(folder);
        const int out = open("program.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        x_exec_program();
    }
    return pid;
}

pid_t x_start_program_recording(const std::string &folder, const std::string &sound) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        unsetenv("SDL_VIDEODRIVER");
        setenv("CV_SCALE", "1", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", sound.c_str(), 1);
        freopen("program.log", "w", stdout);
        freopen("program.log", "a", stderr);
        x_exec_program();
    }
    return pid;
}

pid_t x_start_program_with(const std::string &folder, const std::string &binary, const std::vector<std::string> &args,
                           const std::vector<std::string> &env, const std::string &log) {
    const pid_t pid = fork();
    if (pid == 0) {
        x_enter_program_dir(folder);
        // Applied after the defaults, so an entry can override them. "CV_SCALE=1" splits at index
        // 8 into the name CV_SCALE and the value 1; each entry needs its "=".
        for (const std::string &change : env) {
            const size_t equals = change.find('=');
            const std::string name = change.substr(0, equals);
            const std::string value = change.substr(equals + 1);
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        std::vector<char *> argv = {const_cast<char *>("colecowiz")};
        for (const std::string &arg : args) {
            argv.push_back(const_cast<char *>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

// One xdotool process runs the whole chain of moves, so the pace is not
// held back by starting a process for each.
pid_t x_start_mouse(int per_second) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null_fd = open("/dev/null", O_WRONLY);
        dup2(null_fd, 1);
        dup2(null_fd, 2);
        const std::string pause = std::to_string(1.0 / per_second);
        std::vector<std::string> words = {"xdotool"};
        for (int i = 0; i < 20000; i++) {
            words.push_back("mousemove");
            // x runs from 10 to 299 and y from 10 to 199. At i = 41 x is 297, at i = 42 it wraps
            // to 14, so the pointer jumps back rather than turning round.
            words.push_back(std::to_string(10 + (i * 7) % 290));
            words.push_back(std::to_string(10 + (i * 3) % 190));
            words.push_back("sleep");
            words.push_back(pause);
        }
        std::vector<char *> argv;
        // Pointers are taken only once the list is complete, because a growing vector moves its
        // strings and could leave earlier pointers dangling.
        for (std::string &word : words) {
            argv.push_back(&word[0]);
        }
        argv.push_back(nullptr);
        execvp("xdotool", argv.data());
        _exit(127);
    }
    return pid;
}

void x_stop_mouse(pid_t mover) {
    if (mover > 0) {
        kill(mover, SIGTERM);
        waitpid(mover, nullptr, 0);
    }
}

static std::string x_output_of(const std::string &command) {
    std::string text;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return text;
    }
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        text += buffer;
    }
    pclose(pipe);
    return text;
}

std::string x_find_window(const char *title) {
    // The title goes into a regular expression, so special characters in it would act as such. As
    // --sync waits for a match, timeout bounds the search at 20 s.
    std::string found = x_output_of(std::string("timeout 20 xdotool search --sync --onlyvisible --name '(^|- )") +
                                    title + "$' 2>/dev/null");
    const size_t end = found.find('\n');
    return end == std::string::npos ? found : found.substr(0, end);
}

std::string x_program_window() {
    const std::string window = x_find_window("ColecoWiz");
    if (!window.empty()) {
        x_focus(window);
    }
    return window;
}

void x_end_session(pid_t program, const std::string &folder) {
    if (program > 0) {
        // A timeout of 0 still checks once for an ended program, then kills it after one 20 ms
        // sleep.
        x_wait_exit(program, 0);
    }
    x_stop_server();
    x_remove_folder(folder);
}

int x_escape_exit(pid_t program) {
    x_key_down("Escape");
    x_key_up("Escape");
    return x_wait_exit(program, 5000);
}

int x_confirm_exit(pid_t program) {
    x_tap("x");
    x_sleep_ms(300);
    x_tap("x");
    return x_wait_exit(program, 10000);
}

int x_wait_exit(pid_t pid, int timeout_ms) {
    for (int waited = 0; waited <= timeout_ms; waited += 20) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // Death by a signal is reported the shell's way: signal 11 gives 139.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        x_sleep_ms(20);
    }
    kill(pid, SIGKILL);
    // Blocks until the killed child is reaped, so no zombie is left.
    waitpid(pid, nullptr, 0);
    return -1;
}

void x_key_down(const std::string &key) {
    x_shell("xdotool keydown " + key);
}

void x_key_up(const std::string &key) {
    x_shell("xdotool keyup " + key);
}

void x_move_window(const std::string &window, int x, int y) {
    x_shell("xdotool windowmove " + window + " " + std::to_string(x) + " " + std::to_string(y));
}

void x_resize_window(const std::string &window, int width, int height) {
    x_shell("xdotool windowsize " + window + " " + std::to_string(width) + " " + std::to_string(height));
}

void x_key_tap(const std::string &keys) {
    x_shell("xdotool key " + keys);
}

void x_focus(const std::string &window) {
    x_shell("xdotool windowfocus --sync " + window + " 2>/dev/null");
}

bool x_capture(const std::string &window, FrameRgb *picture) {
    static int serial = 0;
    // The process id keeps test processes running side by side from sharing a file.
    const std::string path = "/tmp/colecowiz_e2e_" + std::to_string(getpid()) + "_" +
                             std::to_string(serial++ % 2) + ".png";
    const bool ok = x_shell("import -window " + window + " png:" + path + " 2>/dev/null") == 0 &&
                    frame_png_read(path.c_str(), picture);
    unlink(path.c_str());
    return ok;
}

// The label column's first 48 pixels (eight characters) of the line: a
// cursor line has cyan glyph pixels there, the other lines none.
bool x_shows_menu_cursor(const FrameRgb &picture, int cursor_y) {
    // The fixed pixel positions below need a full 320x240 picture; a smaller one would be read out
    // of bounds.
    if (picture.width < 320 || picture.height < 240) {
        return false;
    }
    int cyan = 0;
    for (int y = cursor_y; y < cursor_y + 10; y++) {
        for (int x = 10; x < 58; x++) {
            const uint8_t *p = &picture.rgb[static_cast<size_t>((y * picture.width + x) * 3)];
            cyan += p[0] < 40 && p[1] > 200 && p[2] > 200;
        }
    }
    // Of the 480 pixels examined, at least 11 must be cyan, so a few stray ones do not count as a
    // cursor.
    return cyan > 10;
}

bool x_wait_for_menu_cursor(const std::string &window, int cursor_y, int timeout_ms) {
    FrameRgb picture;
    // Only the sleeps are counted, so slow captures stretch the real wait beyond timeout_ms.
    for (int waited = 0; waited < timeout_ms; waited += 50) {
        if (x_capture(window, &picture) && x_shows_menu_cursor(picture, cursor_y)) {
            return true;
        }
        x_sleep_ms(50);
    }
    return false;
}

// One xdotool run for both edges: on a busy machine starting a second
// process for the release could hold the key past the repeat filter.
void x_tap(const std::string &key) {
    x_shell("xdotool keydown " + key + " sleep 0.08 keyup " + key);
    x_sleep_ms(250);
}
