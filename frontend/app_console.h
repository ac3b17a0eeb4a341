// The console reset as every part of the program does it.
#pragma once

struct App;

// The machine reset and the sound it was making with it (the mixer
// silenced, its noise table redrawn); the rewind history starts anew.
void app_reset_console(App *app);
