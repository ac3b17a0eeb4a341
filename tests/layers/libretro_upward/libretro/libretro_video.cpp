// A libretro core that uses the platform layer: the layer check must
// refuse it.
#include "platform/platform.h"
