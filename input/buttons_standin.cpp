// Stand-in until the button reader exists: one pending event is consumed
// per read, as the reader will do, and no button is ever reported.
#include "input/buttons.h"

#include <SDL/SDL.h>

#include "app/platform.h"

bool input_read_buttons(ButtonSample *sample) {
    SDL_Event event;
    platform.poll_event(&event);
    sample->mask = 0;
    sample->time_us = platform.ticks_ms() * 1000u;
    return false;
}
