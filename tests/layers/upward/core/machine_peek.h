// A core header that reaches up into the program: the layer check must
// refuse it.
#pragma once

#include "frontend/app.h"
