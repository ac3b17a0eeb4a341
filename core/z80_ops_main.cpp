// The unprefixed dispatch table, decoded opcode by opcode at compile time.
#include <utility>

#include "core/z80_ops_main.h"

namespace {

template <std::size_t... OPS>
constexpr Z80HandlerTable z80_make_main_ops(std::index_sequence<OPS...>) {
    return {{z80_main_handler<int(OPS)>()...}};
}

}  // namespace

const Z80HandlerTable z80_main_ops = z80_make_main_ops(std::make_index_sequence<256>{});
