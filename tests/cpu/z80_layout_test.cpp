#include <gtest/gtest.h>

#include "core/z80.h"

// The record is stored byte for byte in save states: register pairs keep
// their low register first.
TEST(Z80Layout, PairBytesAreLowRegisterFirst) {
    Z80State s{};
    s.af.w = 0x1234;
    const auto *bytes = reinterpret_cast<const uint8_t *>(&s);
    EXPECT_EQ(bytes[0], 0x34);
    EXPECT_EQ(bytes[1], 0x12);
    EXPECT_EQ(s.af.b.h, 0x12);
    EXPECT_EQ(s.af.b.l, 0x34);
}
