// Video chip registers, memory ports and status: the CPU side of the chip.
#include "core/vdp.h"

#include <cstring>

#include "core/vdp_render.h"

// Masks per mode for R2 (name), R3 (colour), R4 (pattern) and R5 (sprite
// attributes). In graphics II the base is R3 bit 7 and R4 bit 2 alone, so
// its colour and pattern tables sit at 0 or 0x2000; their other bits are
// address masks, which the line renderer applies (vdp_render.cpp). Text
// and multicolour have no colour table, text has no sprites.
const VdpModeEntry vdp_mode_table[4] = {
    // renderer               name  colour pattern sprites
    {vdp_lines_text,          0x7F, 0x00,  0x3F,   0x00},  // text
    {vdp_lines_graphics1,     0x7F, 0xFF,  0x3F,   0xFF},  // graphics I
    {vdp_lines_graphics2,     0x7F, 0x80,  0x3C,   0xFF},  // graphics II
    {vdp_lines_multicolour,   0x7F, 0x00,  0x3F,   0xFF},  // multicolour
};

namespace {

// Mode codes, (R1 AND 0x18) OR ((R0 AND 0x0E) >> 1): the M1, M3 and M2 bits.
// Combinations not listed here leave the mode as it was.
struct VdpModeCode {
    uint8_t code;
    uint8_t mode;
};
constexpr VdpModeCode VDP_MODE_CODES[] = {
    {0x10, VDP_MODE_TEXT},         // M1
    {0x00, VDP_MODE_GRAPHICS1},    // none
    {0x01, VDP_MODE_GRAPHICS2},    // M3
    {0x08, VDP_MODE_MULTICOLOUR},  // M2
};

// Size of one step of each table base register.
constexpr uint32_t VDP_NAME_UNIT = 1024;
constexpr uint32_t VDP_COLOUR_UNIT = 64;
constexpr uint32_t VDP_PATTERN_UNIT = 2048;
constexpr uint32_t VDP_SPRITE_ATTRIBUTE_UNIT = 128;
constexpr uint32_t VDP_SPRITE_PATTERN_UNIT = 2048;
constexpr uint8_t VDP_R6_MASK = 0x3F;

// Control-port second byte: top two bits select the command.
constexpr uint8_t VDP_COMMAND_MASK = 0xC0;
constexpr uint8_t VDP_COMMAND_READ_ADDRESS = 0x00;
constexpr uint8_t VDP_COMMAND_WRITE_ADDRESS = 0x40;
constexpr uint8_t VDP_COMMAND_REGISTER = 0x80;

// A table base from its register; bases past 16 KB fold back as the
// chip's 14 address lines do.
uint32_t vdp_table_base(uint8_t value, uint8_t mask, uint32_t unit) {
    return (value & mask) * unit & VDP_ADDRESS_MASK;
}

void vdp_set_name_table(VdpState *vdp, const VdpModeEntry &m) {
    vdp->name_table = vdp_table_base(vdp->reg[2], m.name_mask, VDP_NAME_UNIT);
}
void vdp_set_colour_table(VdpState *vdp, const VdpModeEntry &m) {
    vdp->colour_table = vdp_table_base(vdp->reg[3], m.colour_mask, VDP_COLOUR_UNIT);
}
void vdp_set_pattern_table(VdpState *vdp, const VdpModeEntry &m) {
    vdp->pattern_table = vdp_table_base(vdp->reg[4], m.pattern_mask, VDP_PATTERN_UNIT);
}
void vdp_set_sprite_attribute_table(VdpState *vdp, const VdpModeEntry &m) {
    vdp->sprite_attribute_table =
        vdp_table_base(vdp->reg[5], m.sprite_attribute_mask, VDP_SPRITE_ATTRIBUTE_UNIT);
}
void vdp_set_sprite_pattern_table(VdpState *vdp) {
    vdp->sprite_pattern_table = vdp_table_base(vdp->reg[6], VDP_R6_MASK, VDP_SPRITE_PATTERN_UNIT);
}

// Picks the mode from R0 and R1; a mode change reforms every base with the
// new mode's masks.
void vdp_update_mode(VdpState *vdp) {
    const uint8_t code = (vdp->reg[1] & 0x18) | ((vdp->reg[0] & 0x0E) >> 1);
    for (const VdpModeCode &entry : VDP_MODE_CODES) {
        if (entry.code != code) continue;
        if (entry.mode == vdp->mode) return;
        const VdpModeEntry &m = vdp_mode_table[entry.mode];
        vdp_set_name_table(vdp, m);
        vdp_set_colour_table(vdp, m);
        vdp_set_pattern_table(vdp, m);
        vdp_set_sprite_attribute_table(vdp, m);
        vdp_set_sprite_pattern_table(vdp);
        vdp->mode = entry.mode;
        return;
    }
}

}  // namespace

void vdp_draw_queued_lines(VdpState *vdp) {
    const int first = vdp->queued_first, end = vdp->queued_end;
    vdp->queued_first = vdp->queued_end = 0;
    if (first < end) vdp_mode_table[vdp->mode & 3].render_lines(vdp, first, end);
}

// Any data-port access, read or write, resets the control port's pair as
// a status read does: a half-written pair is dropped and the next control
// byte starts a new one.
void vdp_write_data(VdpState *vdp, uint8_t value) {
    vdp->expect_first_byte = 1;
    vdp_before_change(vdp);
    vdp->vram[vdp->write_address & VDP_ADDRESS_MASK] = value;
    vdp->write_address = (vdp->write_address + 1) & VDP_ADDRESS_MASK;
    ++vdp->vram_version;
}

void vdp_load_vram(VdpState *vdp, const uint8_t *bytes) {
    vdp_before_change(vdp);
    std::memcpy(vdp->vram, bytes, VDP_VRAM_SIZE);
    ++vdp->vram_version;
}

void vdp_fetch_read_ahead(VdpState *vdp) {
    vdp->read_ahead = vdp->vram[vdp->read_address & VDP_ADDRESS_MASK];
    vdp->read_ahead_held = 1;
}

// The chip answers a read from its buffer at once and only then goes to
// VRAM for the next byte: a byte changed in between is read as it was.
uint8_t vdp_read_data(VdpState *vdp) {
    vdp->expect_first_byte = 1;
    const uint8_t value = vdp->read_ahead_held ? vdp->read_ahead : vdp->vram[vdp->read_address & VDP_ADDRESS_MASK];
    vdp->read_address = (vdp->read_address + 1) & VDP_ADDRESS_MASK;
    vdp_fetch_read_ahead(vdp);
    return value;
}

void vdp_write_control(VdpState *vdp, uint8_t value) {
    if (vdp->expect_first_byte) {
        vdp->expect_first_byte = 0;
        vdp->first_byte = value;
        return;
    }
    vdp->expect_first_byte = 1;
    switch (value & VDP_COMMAND_MASK) {
    case VDP_COMMAND_READ_ADDRESS:
        vdp->read_address = uint16_t(value << 8 | vdp->first_byte);
        vdp_fetch_read_ahead(vdp);
        break;
    case VDP_COMMAND_WRITE_ADDRESS:
        vdp->write_address = uint16_t((value & 0x3F) << 8 | vdp->first_byte);
        break;
    case VDP_COMMAND_REGISTER:
        vdp_write_register(vdp, value & 7, vdp->first_byte);
        break;
    default:  // 11: no command
        break;
    }
}

uint8_t vdp_read_status(VdpState *vdp) {
    const uint8_t value = vdp->status;
    vdp->status &= uint8_t(~VDP_STATUS_FLAGS);
    vdp->expect_first_byte = 1;
    return value;
}

void vdp_write_register(VdpState *vdp, int reg, uint8_t value) {
    vdp_before_change(vdp);
    reg &= VDP_REGISTER_COUNT - 1;
    vdp->reg[reg] = reg == 6 ? value & VDP_R6_MASK : value;
    const VdpModeEntry &m = vdp_mode_table[vdp->mode & 3];
    switch (reg) {
    case 0:
    case 1: vdp_update_mode(vdp); break;
    case 2: vdp_set_name_table(vdp, m); break;
    case 3: vdp_set_colour_table(vdp, m); break;
    case 4: vdp_set_pattern_table(vdp, m); break;
    case 5: vdp_set_sprite_attribute_table(vdp, m); break;
    case 6: vdp_set_sprite_pattern_table(vdp); break;
    case 7:
        vdp->text_colour = value >> 4;
        vdp->backdrop_colour = value & 0x0F;
        break;
    }
}

// The sprite flags and number describe the frame just shown. Text mode
// has no sprites and a blanked display shows none: then the fifth-sprite
// flag and the number stay as they were.
void vdp_end_frame(VdpState *vdp) {
    vdp_before_change(vdp);
    vdp->status = (vdp->status & uint8_t(~VDP_STATUS_COLLISION)) | VDP_STATUS_FRAME;
    if (vdp->mode == VDP_MODE_TEXT || !(vdp->reg[1] & VDP_R1_DISPLAY_ENABLE)) return;
    vdp->status = VDP_STATUS_FRAME | vdp_sprite_status(vdp);
    if (vdp_check_collisions(vdp)) vdp->status |= VDP_STATUS_COLLISION;
}
