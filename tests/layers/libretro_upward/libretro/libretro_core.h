// A libretro core that reaches into the program: the layer check must
// refuse it.
#pragma once

#include "core/machine_peek.h"
#include "frontend/app.h"
