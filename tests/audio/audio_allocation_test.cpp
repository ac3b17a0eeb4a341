// The audio callback runs on SDL's audio thread, where waiting for the
// heap can drop the sound out: it must not allocate. This program's
// operator new counts what is allocated while a test listens.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "audio_test_device.h"
#include "sound_rig.h"
#include "frontend/audio.h"
#include "core/psg_sound.h"

namespace {

std::atomic<bool> allocation_counting{false};
std::atomic<int> allocation_count{0};

}  // namespace

// The replacement pair works on malloc and free; GCC takes the free in
// a replaced delete for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void *operator new(size_t size) {
    if (allocation_counting.load()) allocation_count++;
    if (void *p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

int allocations_during(void (*work)(AudioFeed *), AudioFeed *feed) {
    allocation_count = 0;
    allocation_counting = true;
    work(feed);
    allocation_counting = false;
    return allocation_count.load();
}

TEST(AudioCallback, MixesWithoutAllocating) {
    AudioFeed *feed = audio_test_open_paused();
    audio_test_restart(feed);
    SoundRig rig;
    rig.tone(0, 8, 240);
    rig.tone(1, 254, 240);
    rig.tone(2, 1023, 240);
    rig.psg({0xE4, 0xF0});
    rig.queue(feed, AUDIO_RING_FRAMES - 100);
    static uint8_t stream[3 * AUDIO_SAMPLES * AUDIO_FRAME_BYTES];
    const int counted = allocations_during(
        [](AudioFeed *f) {
            for (int i = 0; i < 4; i++) audio_callback(f, stream, sizeof stream);   // the last runs dry
        },
        feed);
    EXPECT_EQ(counted, 0);
    // The count itself works.
    EXPECT_EQ(allocations_during([](AudioFeed *) { std::vector<int> v(10); (void)v; }, feed), 1);
}

}  // namespace
