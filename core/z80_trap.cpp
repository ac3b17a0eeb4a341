// The ED FE hook. It is a plain function, not part of the bus, because
// nothing uses it yet: a link-time definition keeps the extension point
// without making every bus carry an empty member.
#include "core/z80.h"

void z80_trap_hook(uint8_t) {}
