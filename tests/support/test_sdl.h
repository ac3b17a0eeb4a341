// The SDL the program is built on, for the tests that script its events:
// SDL 2 on the desktop, SDL 1.2 on the handheld.
#pragma once

#include <SDL.h>

#if SDL_VERSION_ATLEAST(2, 0, 0)
using TestKey = SDL_Keycode;   // a key's code in SDL_Event.key.keysym.sym
#else
using TestKey = SDLKey;
#endif

#if SDL_VERSION_ATLEAST(2, 0, 0)
using TestAudioStatus = SDL_AudioStatus;   // what SDL_GetAudioStatus says
#else
using TestAudioStatus = SDL_audiostatus;
#endif
