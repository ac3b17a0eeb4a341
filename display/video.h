// Frame presentation: shows the frame just rendered on the handheld's
// screen (1:1 or stretched), draws the overlays, flips and holds the
// emulation to the configured speed.
//
// Only the frame end is declared so far; its body is an empty stand-in, so
// nothing is presented and the emulation runs unpaced.
#pragma once

// Presents (or skips) the finished frame and paces; called once per
// emulated frame by the console's frame end, after input and sound.
void video_frame_end();
