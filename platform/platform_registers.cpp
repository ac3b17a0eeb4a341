/*
 * Provides the 64 KB register window through three functions, with CV_HANDHELD choosing at compile
 * time between mapped physical memory and a zeroed heap block. The pointer that mapping returns is
 * what the other two take, and it is dead after unmapping. On a desktop the settle step clears the
 * PLL request bit, so a loop waiting on that bit can end.
 */
#include "platform/platform_registers.h"

#include "platform/platform.h"

#if CV_HANDHELD
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

// The descriptor stays open for the whole run, like the mapping.
static int platform_mem_fd = -1;

volatile uint8_t *platform_map_register_window() {
    platform_mem_fd = open("/dev/mem", O_RDWR);
    if (platform_mem_fd < 0) {
        return nullptr;
    }
    void *window = mmap(nullptr, HW_WINDOW_SIZE, PROT_READ | PROT_WRITE, MAP_SHARED,
                        platform_mem_fd, HW_PHYS_BASE);
    if (window == MAP_FAILED) {
        close(platform_mem_fd);
        // Back to -1, so a later unmap cannot close a descriptor number that has since been
        // reused.
        platform_mem_fd = -1;
        return nullptr;
    }
    return static_cast<volatile uint8_t *>(window);
}

void platform_unmap_register_window(volatile uint8_t *window) {
    if (window != nullptr) {
        munmap(const_cast<uint8_t *>(window), HW_WINDOW_SIZE);
    }
    if (platform_mem_fd >= 0) {
        close(platform_mem_fd);
        platform_mem_fd = -1;
    }
}

void platform_settle_register_window(volatile uint8_t *) {
}

#else
#include <cstdlib>
#include <cstring>

volatile uint8_t *platform_map_register_window() {
    // calloc gives the alignment a 32-bit register access needs.
    return static_cast<volatile uint8_t *>(calloc(HW_WINDOW_SIZE, 1));
}

void platform_unmap_register_window(volatile uint8_t *window) {
    free(const_cast<uint8_t *>(window));
}

void platform_settle_register_window(volatile uint8_t *window) {
    if (window == nullptr) {
        return;
    }
    // Clears bit 15 alone: 0x8123 becomes 0x0123.
    volatile uint32_t *pwrmode = reinterpret_cast<volatile uint32_t *>(window + HW_REG_PWRMODE);
    *pwrmode = *pwrmode & ~HW_PWRMODE_CHGPLL;
}
#endif
