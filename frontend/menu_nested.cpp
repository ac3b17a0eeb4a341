// The main menu and its option menus run from callers that still block
// (the cheat menu's keyboard item, the tests that drive a whole menu):
// the same screens, through the nested runner. As before, such a caller
// goes on once the buttons that closed the menu are let go.
#include "frontend/app.h"
#include "frontend/menu_joy.h"
#include "frontend/menu_kbd.h"
#include "frontend/menu_main.h"
#include "frontend/menu_settings.h"

AppAction menu_main(App *app) {
    app->menus.main_left_with = APP_NO_ACTION;
    app_do(app, AppAction{APP_ACTION_MENU, 0, false});
    if (!screen_run_nested(app, SCREEN_MAIN_MENU) || app->quit) {
        return AppAction{APP_ACTION_QUIT, 0, false};
    }
    input_wait_release(app);
    return app->menus.main_left_with;
}

int32_t settings_menu(App *app) {
    if (screen_run_nested(app, SCREEN_SETTINGS)) {
        input_wait_release(app);
    }
    return 1;
}

int32_t joy_menu(App *app) {
    if (screen_run_nested(app, SCREEN_JOYSTICK)) {
        input_wait_release(app);
    }
    return 1;
}

void kbd_menu(App *app) {
    if (screen_run_nested(app, SCREEN_KEYBOARD)) {
        input_wait_release(app);
    }
}
