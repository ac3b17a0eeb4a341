/*
 * Defines the global CPU state and a trap hook that ignores its argument.
 */
#include "core/z80.h"

Z80State z80_state;

void z80_trap_hook(uint8_t) {}
