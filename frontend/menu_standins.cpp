// Until the file browser, the cheat menu and the keyboard menu exist,
// opening one shows nothing: it waits, as each of them does when it
// closes, until the button that opened it is let go, and returns as if
// the user had left it at once.
#include "frontend/app.h"
#include "frontend/menu_later.h"

int32_t browser_choose_file(App *app, FileKind) {
    input_wait_release(app);
    return 0;
}

int32_t cheat_menu(App *app) {
    input_wait_release(app);
    return 1;
}

void kbd_menu(App *app) {
    input_wait_release(app);
}
