// The run loop allocates nothing: every operator new of this test program
// is counted while the CPU runs the benchmark's game-like loop (which
// touches no port, so the test bus does not allocate either).
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "core/z80.h"
#include "test_bus.h"

namespace {

bool counting;
long allocations;

void *counted_alloc(std::size_t size) {
    if (counting) ++allocations;
    void *p = std::malloc(size ? size : 1);
    if (!p) std::abort();  // the tests never run out of memory
    return p;
}

}  // namespace

// Every plain form is replaced, so that allocations and releases meet in
// malloc and free (the sanitizer checks that they match).
void *operator new(std::size_t size) { return counted_alloc(size); }
void *operator new[](std::size_t size) { return counted_alloc(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept { return counted_alloc(size); }
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept { return counted_alloc(size); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }

namespace {

int slices_left;

int32_t run_some_slices(Z80State *, TestBus &) { return --slices_left > 0 ? Z80_VEC_NONE : TEST_STOP; }

}  // namespace

TEST(Z80Run, AllocatesNothing) {
    test_bus_reset(test_bus);
    ASSERT_GT(test_bus_load_rom(test_bus, "bench_cpu_mix"), 0u)
        << "cannot read " << CV_ROM_DIR << "/bench_cpu_mix.rom";
    test_cpu = Z80State{};
    test_cpu.cycles_per_slice = 233;
    z80_reset(&test_cpu);
    slices_left = 20000;  // about 4.7 million T-states
    test_bus.slice_end = run_some_slices;

    allocations = 0;
    counting = true;
    test_run(&test_cpu, test_bus);
    counting = false;

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(slices_left, 0);
    EXPECT_TRUE(test_bus.port_writes.empty() && test_bus.port_reads.empty());
}
