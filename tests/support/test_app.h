// A fresh App for a test of the program's parts: created as the program
// creates it, its machine powered on with our own boot ROM and, when asked,
// one of our cartridges, and when asked the screen and work surfaces of the
// real SDL (the tests run with SDL's dummy video and audio drivers).
#pragma once

#include <string>

#include "frontend/app.h"

// app_create on a new App; the test owns it (test_app_delete). The
// platform's wait for an event becomes test_wait_by_polling, so a test that
// scripts poll_event and the clock scripts the waits too.
App *test_app_new();

// The platform's wait made of its poll and its clock: polls until an event
// comes or the clock has moved on timeout_ms. The scripted clocks of the
// tests move on at each reading, so the wait always ends.
int test_wait_by_polling(SDL_Event *event, uint32_t timeout_ms);

// Closes the audio device if the App opened it, frees what the App holds
// (screen, surfaces, skin, machine) and the App itself. The SDL library
// stays started for the next test.
void test_app_delete(App *app);

// Powers the machine on with CV_ROM_DIR "/boot.rom" as the BIOS, the
// chips' colours mapped through the screen (RGB565 before there is one),
// the sound going to the App's mixer, and the cartridge CV_ROM_DIR
// "/<stem>.rom" when a stem is given (placed without a header check).
// False when a file cannot be read.
bool test_app_power_on(App *app, const char *cart_stem = nullptr);

// Starts SDL (once per test program), opens the 320x240 screen and makes
// the stretch, slot thumbnail and preview surfaces as the program does.
// False when SDL or the screen cannot be had.
bool test_app_open_screen(App *app);

// Path of one of our assembled programs: CV_ROM_DIR "/<stem>.rom".
std::string test_rom_path(const char *stem);
