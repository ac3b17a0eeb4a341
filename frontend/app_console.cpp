// The console reset, shared by the loop's actions and the loaders.
#include "frontend/app_console.h"

#include "frontend/app_rewind.h"
#include "frontend/app_state.h"

void app_reset_console(App *app) {
    machine_reset(app->machine);
    app_rewind_clear(app);
}
