// Frame presentation: shows the frame the video chip just rendered on the
// handheld's screen, 1:1 in the centre or stretched to the whole screen,
// lays the on-screen keypad and the frame-rate line over it, flips, writes
// a requested screenshot, and holds the emulation to the configured frame
// rate.
//
// Frames are converted to screen pixels only when presented: with
// psp_skip_max_frame = N one frame is shown and the next N are skipped.
// The speed limiter sleeps on the platform clock until the last
// millisecond before the deadline, polls the clock between short naps for
// that one, and
// paces at exactly cv_speed_limiter frames a second, or at the console's
// own 59.923 (PAL 50.159) when the limiter is that rounded; time lost by a
// slow frame is not caught up. cv_vsync is not consulted.
#pragma once

#include <cstdint>

#include "frontend/overlay.h"

constexpr int VIDEO_NORMAL_LEFT = 24;            // screen column of frame column 0, 1:1 mode
constexpr int VIDEO_NORMAL_TOP = 16;             // screen row of frame row 0
constexpr int32_t VIDEO_SCREENSHOT_DELAY = 10;   // presented frames before a requested screenshot
constexpr int VIDEO_KEYPAD_DX = -30;             // keypad corner (140, 25) on the 320x240 screen
constexpr int VIDEO_KEYPAD_DY = -65;
constexpr uint32_t VIDEO_FPS_WINDOW_MS = 1000;
constexpr int32_t VIDEO_POLL_MS = 1;             // the end of a wait polls the clock between naps

struct App;

// The presentation and pacing state.
struct VideoState {
    int32_t screenshot_countdown;   // presented frames until the screenshot; 0 none requested
    uint32_t deadline_ms;           // tick before which the next frame end may not finish...
    uint32_t deadline_fraction;     // ...plus this many 1/(the pace in frames per 1000 s) ms
    int32_t frame_count;            // frame ends in the current one-second window
    uint32_t window_end_ms;         // tick at which that window closes
};

// Starts with the deadline at 1 ms, so the first frame end never waits.
constexpr VideoState VIDEO_STATE_START = {0, 1, 0, 0, 0};

struct Presentation {
    VideoState video;
    int32_t current_fps;            // measured frames per second
    int32_t skip_countdown;         // frames still to skip
    Overlay overlay;                // the frame-rate line and the messages
};

constexpr Presentation PRESENTATION_START = {VIDEO_STATE_START, 0, 0, OVERLAY_START};

// Presents (or skips) the finished frame, then paces; run once per
// emulated frame by the loop, after input and sound.
void video_frame_end(App *app);

// Presents (or skips) the finished frame: the game screen's draw; the
// loop paces afterwards.
void video_frame_show(App *app);

// Asks for a screenshot after the next VIDEO_SCREENSHOT_DELAY presented frames.
void video_request_screenshot(App *app);

// The frame 1:1 in the centre of the screen; the margins are not written.
void video_blit_normal(App *app);

// The frame stretched over the whole screen.
void video_blit_stretch(App *app);

// The frame converted into the 272x208 stretch surface (the game picture
// that thumbnails and screenshots are made from).
void video_convert_frame(App *app);

// The speed limiter and the frame-rate counter.
void video_pace(App *app);
