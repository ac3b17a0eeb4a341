// The word a screen shows for a handheld button. The handheld's players
// read the names printed by its buttons; the desktop's press keys, so they
// read the key bound to the button now (a rebinding shows its new key).
#include "frontend/kbd_words.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/keyboard.h"
#include "platform/platform.h"

struct KbdWord {
    ButtonMask button;
    int sdl_button;         // the number the keyboard plays it as (platform/keyboard.h)
    const char *handheld;   // the name on the handheld's case
};

static const KbdWord KBD_WORDS[] = {
    {BUTTON_UP, 0, "UP"},
    {BUTTON_LEFT, 2, "LEFT"},
    {BUTTON_DOWN, 4, "DOWN"},
    {BUTTON_RIGHT, 6, "RIGHT"},
    {BUTTON_SELECT, 8, "SELECT"},
    {BUTTON_START, 9, "START"},
    {BUTTON_LTRIGGER, 10, "L"},
    {BUTTON_RTRIGGER, 11, "R"},
    {BUTTON_A, 12, "A"},
    {BUTTON_B, 13, "B"},
    {BUTTON_X, 14, "X"},
    {BUTTON_Y, 15, "Y"},
    {BUTTON_VOL_UP, 16, "VOL+"},
    {BUTTON_VOL_DOWN, 17, "VOL-"},
    {BUTTON_JOY_FIRE, 18, "JOY FIRE"},
};

const char *kbd_button_word_on(ButtonMask button, bool desktop) {
    for (const KbdWord &word : KBD_WORDS) {
        if (word.button == button) {
            return desktop ? keyboard_button_label(word.sdl_button) : word.handheld;
        }
    }
    return "?";
}

const char *kbd_button_word(ButtonMask button) {
    return kbd_button_word_on(button, platform_is_desktop());
}

static bool kbd_words_letter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

void kbd_words_name_button(const char *text, const char *name, ButtonMask button, char *out, size_t size) {
    const std::string word = kbd_button_word(button);
    const size_t length = std::strlen(name);
    std::string result;
    for (size_t i = 0; text[i] != '\0';) {
        const bool alone = std::strncmp(text + i, name, length) == 0 && (i == 0 || !kbd_words_letter(text[i - 1])) &&
                           !kbd_words_letter(text[i + length]);
        if (length > 0 && alone) {
            result += word;
            i += length;
        } else {
            result += text[i++];
        }
    }
    std::snprintf(out, size, "%s", result.c_str());
}
