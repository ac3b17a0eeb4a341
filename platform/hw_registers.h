// 16- and 32-bit accesses into the register window, at byte offsets.
#pragma once

#include <cstdint>

inline volatile uint32_t *hw_reg32(volatile uint8_t *window, uint32_t offset) {
    return reinterpret_cast<volatile uint32_t *>(window + offset);
}

inline volatile uint16_t *hw_reg16(volatile uint8_t *window, uint32_t offset) {
    return reinterpret_cast<volatile uint16_t *>(window + offset);
}
