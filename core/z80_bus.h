// What the Z80 core needs from the machine around it: a bus.
//
// A bus is any type with these four members:
//
//   uint8_t mem_read(uint16_t address);
//   void mem_write(uint16_t address, uint8_t value);
//   uint8_t port_read(uint8_t port);
//   void port_write(uint8_t port, uint8_t value);
//
// The core is a set of templates over the bus type (core/z80_run.h) and
// calls these members through a reference, so a bus defined in a header
// is inlined into every instruction handler: a memory access costs what the
// bus itself costs, not a call. The core knows nothing else about the
// machine; the console, a test or a benchmark each bring their own bus, and
// any number of CPUs can run side by side, each on its own bus.
//
// A bus may also have `void note_budget(int32_t cycles_left)`: the port
// writes call it first with the slice budget left after the instruction's
// cycles, so the machine knows the T-state a write happens at (its sound
// chips take a register write at that time). A bus without it is not told.
//
// The slice end is not part of the bus: z80_run_slice returns to its caller
// when the budget is used up, and the caller decides what comes next.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

// Whether Bus has the four members above, for a readable error where the
// core is instantiated for a type that is not a bus.
template <class Bus, class = void>
inline constexpr bool z80_is_bus = false;

template <class Bus>
inline constexpr bool z80_is_bus<
    Bus, std::void_t<decltype(std::declval<Bus &>().mem_read(uint16_t())),
                     decltype(std::declval<Bus &>().mem_write(uint16_t(), uint8_t())),
                     decltype(std::declval<Bus &>().port_read(uint8_t())),
                     decltype(std::declval<Bus &>().port_write(uint8_t(), uint8_t()))>> =
    std::is_same_v<decltype(std::declval<Bus &>().mem_read(uint16_t())), uint8_t> &&
    std::is_same_v<decltype(std::declval<Bus &>().port_read(uint8_t())), uint8_t>;

template <class Bus, class = void>
inline constexpr bool z80_bus_notes_budget = false;

template <class Bus>
inline constexpr bool z80_bus_notes_budget<Bus, std::void_t<decltype(std::declval<Bus &>().note_budget(int32_t()))>> =
    true;

template <class Bus>
inline void z80_note_budget(Bus &bus, int32_t cycles_left) {
    if constexpr (z80_bus_notes_budget<Bus>) bus.note_budget(cycles_left);
}
