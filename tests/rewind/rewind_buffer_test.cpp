// The rewind buffer on real cartridges: every frame stepped back to is the
// machine as it was, byte for byte, and replaying the same input from there
// gives the same frames and the same samples again.
#include "frontend/rewind/rewind_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/rewind/rewind_state.h"
#include "rewind_fixture.h"

namespace {

constexpr int FRAMES_PER_SECOND = 60;
constexpr int WARM_UP = 150;   // past the boot ROM's title

struct BufferOwner {
    RewindBuffer buffer;
    explicit BufferOwner(size_t capacity, uint32_t interval = REWIND_INTERVAL) {
        EXPECT_TRUE(rewind_init(&buffer, capacity, interval));
    }
    ~BufferOwner() { rewind_free(&buffer); }
};

// The saved state without the video chip's renderer cache: the core leaves
// a padding byte of its sprite records unset (whatever the stack held), so
// a frame run again may differ there and nowhere else. The cache is made
// from VRAM and the registers, which are compared; a wrong cache would show
// in the frame's pixels, which are compared too. States that are copies and
// not runs (the key states) are compared whole, machine against machine.
std::vector<uint8_t> state_of(const Machine *machine) {
    std::vector<uint8_t> state(REWIND_STATE_SIZE);
    rewind_state_save(machine, state.data());
    static_assert(offsetof(Machine, vdp) < offsetof(Machine, bios), "the video chip lies where it does in a Machine");
    std::memset(state.data() + offsetof(Machine, vdp) + offsetof(VdpState, render), 0, sizeof(VdpRenderCache));
    return state;
}

// Demo (plain 32 KB), a banked cartridge switching banks, the module's RAM.
const char *const CARTRIDGES[] = {"default", "banked_cart", "sgm_ram_ay", "controller_read"};

// Key states every frame, every 7 (5 s is no whole number of them) and the
// program's interval.
const uint32_t INTERVALS[] = {1, 7, REWIND_INTERVAL};

TEST(RewindBuffer, FiveSecondsBackThenTheSameInputGivesTheSameFrames) {
    for (const char *cart : CARTRIDGES) {
      for (uint32_t interval : INTERVALS) {
        SCOPED_TRACE(std::string(cart) + ", a key state every " + std::to_string(interval) + " frames");
        RewindMachine machine = rewind_boot(cart);
        ASSERT_TRUE(machine);
        for (int frame = 0; frame < WARM_UP; ++frame) rewind_run_frame(machine.get(), frame);
        BufferOwner owner(REWIND_DESKTOP_BYTES, interval);
        RewindBuffer *buffer = &owner.buffer;

        constexpr int FRAMES = 5 * FRAMES_PER_SECOND;
        std::vector<std::vector<uint8_t>> pass(FRAMES + 1);
        std::vector<std::vector<int16_t>> sound(FRAMES + 1);
        const RewindMachine start = rewind_copy(machine.get());
        pass[0] = state_of(machine.get());
        rewind_push(buffer, machine.get());
        size_t samples = 0;
        for (int frame = 1; frame <= FRAMES; ++frame) {
            rewind_run_frame(machine.get(), WARM_UP + frame, &sound[frame]);
            pass[frame] = state_of(machine.get());
            rewind_push(buffer, machine.get());
            samples += sound[frame].size();
        }
        EXPECT_GT(samples, size_t(FRAMES) * 1000) << "every frame makes its samples";
        ASSERT_EQ(rewind_steps(buffer), uint32_t(FRAMES));

        for (int frame = FRAMES - 1; frame >= 0; --frame) {
            ASSERT_TRUE(rewind_pop(buffer, machine.get()));
            ASSERT_TRUE(state_of(machine.get()) == pass[frame]) << "stepped back to frame " << frame;
        }
        EXPECT_FALSE(rewind_pop(buffer, machine.get())) << "nothing older than the first push";
        EXPECT_TRUE(rewind_same(machine.get(), start.get())) << "a key state: the whole machine, cartridge image and all";

        std::vector<int16_t> again;
        for (int frame = 1; frame <= FRAMES; ++frame) {
            rewind_run_frame(machine.get(), WARM_UP + frame, &again);
            rewind_push(buffer, machine.get());
            ASSERT_TRUE(state_of(machine.get()) == pass[frame]) << "replayed frame " << frame;
            ASSERT_TRUE(again == sound[frame]) << "the samples of replayed frame " << frame;
        }
        EXPECT_EQ(rewind_steps(buffer), uint32_t(FRAMES));
      }
    }
}

// Stepping back part of the way, playing on with another input, then
// stepping back again: the frames stepped over are forgotten, the ones
// before stay right.
TEST(RewindBuffer, PlayingOnAfterSteppingBackForgetsTheFramesSteppedOver) {
    RewindMachine machine = rewind_boot("controller_read");
    ASSERT_TRUE(machine);
    for (int frame = 0; frame < WARM_UP; ++frame) rewind_run_frame(machine.get(), frame);
    BufferOwner owner(REWIND_DESKTOP_BYTES);
    RewindBuffer *buffer = &owner.buffer;
    std::vector<std::vector<uint8_t>> pass;
    for (int frame = 0; frame < 100; ++frame) {
        rewind_run_frame(machine.get(), frame);
        pass.push_back(state_of(machine.get()));
        rewind_push(buffer, machine.get());
    }
    for (int back = 0; back < 37; ++back) ASSERT_TRUE(rewind_pop(buffer, machine.get()));
    pass.resize(63);
    ASSERT_TRUE(state_of(machine.get()) == pass.back());
    for (int frame = 0; frame < 30; ++frame) {
        rewind_run_frame(machine.get(), 1000 + frame);   // another input from here
        pass.push_back(state_of(machine.get()));
        rewind_push(buffer, machine.get());
    }
    EXPECT_EQ(rewind_steps(buffer), 92u);
    for (int at = 91; at >= 0; --at) {
        ASSERT_TRUE(rewind_pop(buffer, machine.get()));
        ASSERT_TRUE(state_of(machine.get()) == pass[at]) << "frame " << at;
    }
    EXPECT_FALSE(rewind_pop(buffer, machine.get()));
}

TEST(RewindBuffer, ClearedItNeverStepsBackAcrossAResetOrANewCartridge) {
    RewindMachine machine = rewind_boot("default");
    ASSERT_TRUE(machine);
    BufferOwner owner(REWIND_DESKTOP_BYTES);
    for (int frame = 0; frame < 20; ++frame) {
        rewind_run_frame(machine.get(), frame);
        rewind_push(&owner.buffer, machine.get());
    }
    EXPECT_EQ(rewind_steps(&owner.buffer), 19u);
    ASSERT_TRUE(rewind_pop(&owner.buffer, machine.get()));
    rewind_clear(&owner.buffer);
    machine_reset(machine.get());
    const RewindMachine after_reset = rewind_copy(machine.get());
    EXPECT_FALSE(rewind_pop(&owner.buffer, machine.get()));
    rewind_push(&owner.buffer, machine.get());
    EXPECT_FALSE(rewind_pop(&owner.buffer, machine.get())) << "one state: nothing to step back to";
    EXPECT_TRUE(rewind_same(machine.get(), after_reset.get()));
}

// A small buffer drops its oldest frames and keeps stepping back correctly
// through a ring that has wrapped many times.
TEST(RewindBuffer, AFullBufferDropsTheOldestAndStaysUnderItsCapacity) {
    RewindMachine machine = rewind_boot("default");
    ASSERT_TRUE(machine);
    constexpr size_t CAPACITY = (REWIND_INTERVAL + 2) * REWIND_STATE_SIZE + (72u << 10);   // a ring of about 72 KB
    BufferOwner owner(CAPACITY);
    RewindBuffer *buffer = &owner.buffer;
    EXPECT_LE(rewind_bytes_reserved(buffer), CAPACITY);
    constexpr int FRAMES = 2400;
    std::vector<std::vector<uint8_t>> pass(FRAMES);
    for (int frame = 0; frame < FRAMES; ++frame) {
        rewind_run_frame(machine.get(), frame);
        pass[frame] = state_of(machine.get());
        rewind_push(buffer, machine.get());
        ASSERT_LE(rewind_bytes_used(buffer), CAPACITY);
    }
    const uint32_t steps = rewind_steps(buffer);
    EXPECT_GT(steps, 10u);
    EXPECT_LT(steps, uint32_t(FRAMES - 1)) << "the oldest were dropped";
    for (uint32_t back = 1; back <= steps; ++back) {
        ASSERT_TRUE(rewind_pop(buffer, machine.get()));
        ASSERT_TRUE(state_of(machine.get()) == pass[FRAMES - 1 - back]) << back << " frames back";
    }
    EXPECT_FALSE(rewind_pop(buffer, machine.get()));
}

TEST(RewindBuffer, TooSmallACapacityIsRefused) {
    RewindBuffer buffer;
    EXPECT_FALSE(rewind_init(&buffer, REWIND_STATE_SIZE));
    EXPECT_EQ(rewind_bytes_used(&buffer), 0u);
    rewind_free(&buffer);
}

}  // namespace
