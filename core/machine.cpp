// Power-on, reset, the memory map and the scanline clock that turns slice
// ends into rendered lines and frame ends.
#include "core/machine.h"

#include <algorithm>
#include <cstring>

#include "core/boot_rom.h"
#include "core/machine_sgm.h"
#include "core/vdp_render.h"
#include "core/z80_run.h"

// Reads need no decoding: RAM writes keep all eight mirrors equal, and the
// unmapped area and the cartridge's unused tail hold the 0xFF fill.
// While module RAM is mapped, writes go through machine_sgm_write, which
// falls back to machine_ram_write for what the module does not cover.
void ColecoBus::mem_write(uint16_t address, uint8_t value) {
    if (machine->sgm_map != 0) {
        machine_sgm_write(machine, address, value);
        return;
    }
    machine_ram_write(machine, address, value);
}

void machine_ram_write(Machine *machine, uint16_t address, uint8_t value) {
    if (static_cast<uint16_t>(address - COLECO_RAM_START) >= COLECO_RAM_AREA) {
        return;  // BIOS, expansion area and cartridge are read-only
    }
    uint8_t *cell = machine->memory + COLECO_RAM_START + (address & (COLECO_RAM_SIZE - 1));
    for (int k = 0; k < COLECO_RAM_MIRRORS; ++k) {
        cell[k * COLECO_RAM_SIZE] = value;
    }
}

void machine_power_on(Machine *machine, const MachineDesc *desc) {
    // Every field starts at zero, as a fresh console's registers are taken to.
    std::memset(static_cast<void *>(machine), 0, sizeof *machine);
    std::memset(machine->memory, COLECO_FILL, COLECO_MEMORY_SIZE);
    std::memset(machine->vdp.vram, COLECO_FILL, VDP_VRAM_SIZE);
    if (desc->bios) {
        std::memcpy(machine->memory, desc->bios, COLECO_BIOS_SIZE);
    }
    std::memcpy(machine->bios, machine->memory, COLECO_BIOS_SIZE);
    std::memset(machine->sgm_ram, COLECO_FILL, SGM_RAM_SIZE);
    if (desc->palette) {
        std::memcpy(machine->vdp.palette565, desc->palette, sizeof machine->vdp.palette565);
    }
    machine->sound = desc->sound;
    vdp_render_reset(&machine->vdp);
    machine_set_video_standard(machine, desc->ntsc);
    machine->cpu.cycles_per_slice = machine->line_cycles;
    machine_set_audio_rate(machine, SOUND_RATE_DEFAULT);
    sound_steps_kernel();   // built once here, not in the middle of a frame
    machine_sound_reset(machine);
    machine_reset(machine);
}

// Nothing to place may come as a null pointer (an empty file's bytes),
// which memcpy must not be given even for no bytes.
void machine_insert_cart(Machine *machine, const uint8_t *bytes, size_t size) {
    if (size == 0) {
        return;
    }
    machine->bank_count = 0;
    machine->bank = 0;
    std::memcpy(machine->memory + COLECO_CART_START, bytes, std::min<size_t>(size, COLECO_CART_SIZE));
}

// The memory image shows the fixed bank and the selected one as they are,
// so reads stay a single array access; a switch copies one bank.
void machine_insert_banked_cart(Machine *machine, const uint8_t *bytes, size_t size) {
    size = std::min<size_t>(size, COLECO_BANKED_MAX_SIZE);
    std::memcpy(machine->cart_banks, bytes, size);
    machine->bank_count = static_cast<uint16_t>(size / COLECO_BANK_SIZE);
    std::memcpy(machine->memory + COLECO_CART_START, bytes + size - COLECO_BANK_SIZE, COLECO_BANK_SIZE);
    machine_show_bank(machine, 0);
}

void machine_show_bank(Machine *machine, uint32_t bank) {
    if (machine->bank_count == 0) {
        return;
    }
    bank %= machine->bank_count;
    machine->bank = static_cast<uint16_t>(bank);
    std::memcpy(machine->memory + COLECO_BANK_WINDOW, machine->cart_banks + bank * COLECO_BANK_SIZE,
                COLECO_BANK_SIZE);
}

uint8_t machine_read_top(Machine *machine, uint16_t address) {
    const uint8_t value = machine->memory[address];
    machine_select_bank(machine, address);
    return value;
}

// Games select the bank they are in often; that costs no copy.
void machine_select_bank(Machine *machine, uint32_t bank) {
    if (machine->bank_count != 0 && bank % machine->bank_count != machine->bank) {
        machine_show_bank(machine, bank);
    }
}

// The video chip's power-on register values: text mode bit set, display
// blanked, interrupts off.
static const uint8_t COLECO_VDP_RESET_REGS[8] = {0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr uint8_t COLECO_VDP_RESET_STATUS = 0x9F;

void machine_reset(Machine *machine) {
    VdpState &vdp = machine->vdp;
    vdp_before_change(&vdp);   // lines already due show the chip as it was
    for (int r = 0; r < VDP_REGISTER_COUNT; ++r) {
        vdp.reg[r] = COLECO_VDP_RESET_REGS[r];
    }
    vdp.status = COLECO_VDP_RESET_STATUS;
    vdp.expect_first_byte = 1;
    vdp.backdrop_colour = 0;
    vdp.text_colour = 0;
    vdp.mode = VDP_MODE_TEXT;
    vdp.name_table = 0;
    vdp.colour_table = 0;
    vdp.pattern_table = 0;
    vdp.sprite_attribute_table = 0;
    vdp.sprite_pattern_table = 0;

    machine->joystick_mode = 0;
    machine->scanline = 0;
    machine->controller[0] = CONTROLLER_IDLE;
    machine->controller[1] = CONTROLLER_IDLE;
    spinner_reset(&machine->spinners);

    machine_show_bank(machine, 0);

    machine_sgm_map(machine, 0);
    // Our boot ROM tells a game the standard it starts on (a user's BIOS is left alone).
    boot_rom_set_region(machine->bios, machine->ntsc);
    boot_rom_set_region(machine->memory, machine->ntsc);
    ay_reset(&machine->ay);

    psg_reset(&machine->psg);
    psg_reset_periods(&machine->psg_periods);
    psg_sync(&machine->psg, machine->sound, PSG_DEFERRED);

    z80_reset(&machine->cpu);
}

void machine_set_video_standard(Machine *machine, int ntsc) {
    machine->ntsc = ntsc ? 1 : 0;
    machine->frame_cycles = machine_frame_cycles(ntsc);
    machine->line_cycles = ntsc ? COLECO_NTSC_LINE_CYCLES : COLECO_PAL_LINE_CYCLES;
    machine->frame_lines = ntsc ? COLECO_NTSC_LINES : COLECO_PAL_LINES;
}

// Slices ended since the frame end, 1 at the end of line 192, the whole
// frame's count back at line 192: the spinners' clock.
static int machine_slices_done(const Machine *machine, int line) {
    const int done = line - COLECO_VISIBLE_LINES;
    return done > 0 ? done : done + machine->frame_lines;
}

// A line's end: the next line is queued for drawing while in the picture;
// at line 192 the frame is handed to the host. The rest of the frame end
// waits for machine_finish_frame, so the host's input step sees the
// machine exactly between the last line and the status update.
static bool machine_slice_end(Machine *machine) {
    int line = machine->scanline + 1;
    // ">=": after a switch to NTSC in PAL's last lines, or from a damaged
    // counter, a new frame starts instead of a line below the frame.
    if (line >= machine->frame_lines) {
        line = 0;
    }
    machine->scanline = static_cast<uint16_t>(line);
    if (machine->spinners.busy) {
        spinner_slice_end(machine, machine_slices_done(machine, line));   // the steps due by now, their interrupt
    }
    machine->cpu.cycles_per_slice = machine->line_cycles;
    if (line == COLECO_VISIBLE_LINES) {
        machine->frame_end_pending = 1;
        vdp_draw_queued_lines(&machine->vdp);   // the host takes the whole picture now
        return true;
    }
    if (line < COLECO_VISIBLE_LINES) {
        vdp_queue_line(&machine->vdp, line);
    }
    return false;
}

// The next slice's budget, less what the CPU ran past the last one's end
// (an instruction is charged whole, so a slice ends a little late): a
// frame then holds as many T-states as its slices say, and a program that
// counts its T-states keeps time with the frame and its sound instead of
// running some 2% fast.
static void machine_next_budget(Machine *machine) {
    Z80State &cpu = machine->cpu;
    cpu.cycles_left = cpu.cycles_per_slice + std::min(cpu.cycles_left, 0);
}

// The frame interrupt is raised unless a control-port pair is half written
// (the chip would take the status read of the handler as the second byte).
void machine_finish_frame(Machine *machine) {
    if (!machine->frame_end_pending) {
        return;
    }
    machine->frame_end_pending = 0;
    vdp_end_frame(&machine->vdp);
    machine_next_budget(machine);
    if (machine->vdp.expect_first_byte && (machine->vdp.reg[1] & VDP_R1_FRAME_INTERRUPT)) {
        ColecoBus bus{machine};
        z80_interrupt(&machine->cpu, bus, Z80_VEC_NMI);
    }
}

template <class Bus>
static void machine_run_slices(Machine *machine) {
    Bus bus;
    bus.machine = machine;
    for (;;) {
        z80_run_slice(&machine->cpu, bus);
        // The sound's clock counts slices by their budgets, as the CPU does.
        machine->audio.slice_start += machine->cpu.cycles_per_slice;
        const bool frame_done = machine_slice_end(machine);
        machine->audio.budget_left = machine->cpu.cycles_per_slice;
        if (frame_done) {
            return;
        }
        machine_next_budget(machine);
    }
}

// A cartridge is inserted between frames, so the bus is chosen per frame.
void machine_run_frame(Machine *machine) {
    machine_finish_frame(machine);
    if (machine->bank_count != 0) {
        machine_run_slices<ColecoBankedBus>(machine);
    } else {
        machine_run_slices<ColecoBus>(machine);
    }
    machine_sound_end_frame(machine, machine->audio.slice_start);
}

void machine_flush_sound(Machine *machine) {
    psg_sync(&machine->psg, machine->sound, PSG_FLUSH);
    AyState &ay = machine->ay;
    if (ay.changed && machine->ay_sound.update) {
        machine->ay_sound.update(machine->ay_sound.context, ay);
    }
    ay.changed = 0;
    ay.envelope_restarted = 0;
}

void machine_poke(Machine *machine, uint16_t address, uint8_t value) {
    machine->memory[address] = value;
}
