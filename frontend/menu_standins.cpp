// Until the cheat menu exists,
// opening it shows nothing: it waits, as it does when it
// closes, until the button that opened it is let go, and returns as if
// the user had left it at once.
#include "frontend/app.h"
#include "frontend/menu_later.h"

int32_t cheat_menu(App *app) {
    input_wait_release(app);
    return 1;
}
