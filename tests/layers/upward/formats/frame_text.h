// A formats header that draws with SDL: the layer check must refuse it.
#pragma once

#include <SDL.h>
