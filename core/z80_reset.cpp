// CPU reset: the one part of the core that needs no bus.
#include <initializer_list>

#include "core/z80.h"

void z80_reset(Z80State *cpu) {
    for (Z80Pair *pair : {&cpu->af, &cpu->bc, &cpu->de, &cpu->hl, &cpu->ix, &cpu->iy, &cpu->pc, &cpu->af2,
                          &cpu->bc2, &cpu->de2, &cpu->hl2})
        pair->w = 0;
    cpu->sp.w = 0xF000;
    cpu->int_flags = 0;
    cpu->i = 0;
    cpu->memptr = 0;
    cpu->pending_vector = Z80_VEC_NONE;
    cpu->cycles_left = cpu->cycles_per_slice;
}
