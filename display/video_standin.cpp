// Stand-in: no screen yet, so a frame end presents nothing and does not wait.
#include "display/video.h"

void video_frame_end() {}
