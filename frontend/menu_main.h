// The main menu: opened by the per-frame input step on the first frame
// after start-up and on SELECT during the game. It pauses the audio while
// it is open and, when it hands back to the game, clears both screen
// pages and resumes the audio if sound is enabled.
#pragma once

// Runs the main menu until the user goes back to the game; returns 1.
int menu_main();
