#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "platform/desktop/ofSDLKeys.h"
#include "platform/ofBaseApp.h"

namespace {

// The desktop window names keys by SDL's keycodes, which follow the
// keyboard's layout: each key must reach the game as the code it always had,
// or a menu, pause or restart key would stop working.
TEST(SDLKeys, EachKeyReachesTheGameAsItsCode) {
    struct Case {
        const char* what;
        int key, mod, code;
    } cases[] = {
        {"a letter", SDLK_p, KMOD_NONE, 'p'},
        {"a letter with Shift", SDLK_p, KMOD_LSHIFT, 'P'},
        {"a letter with Caps Lock", SDLK_g, KMOD_CAPS, 'G'},
        {"Shift cancels Caps Lock", SDLK_g, KMOD_CAPS | KMOD_RSHIFT, 'g'},
        {"Ctrl gives the control code", SDLK_r, KMOD_LCTRL, 18},
        {"a digit", SDLK_1, KMOD_NONE, '1'},
        {"Space", SDLK_SPACE, KMOD_NONE, ' '},
        {"Enter", SDLK_RETURN, KMOD_NONE, OF_KEY_RETURN},
        {"the keypad's Enter", SDLK_KP_ENTER, KMOD_NONE, OF_KEY_RETURN},
        {"Esc", SDLK_ESCAPE, KMOD_NONE, OF_KEY_ESC},
        {"Backspace", SDLK_BACKSPACE, KMOD_NONE, 8},
        {"up", SDLK_UP, KMOD_NONE, OF_KEY_UP},
        {"down", SDLK_DOWN, KMOD_NONE, OF_KEY_DOWN},
        {"left", SDLK_LEFT, KMOD_NONE, OF_KEY_LEFT},
        {"right", SDLK_RIGHT, KMOD_NONE, OF_KEY_RIGHT},
        {"F1", SDLK_F1, KMOD_NONE, 1 | OF_KEY_MODIFIER},
        {"F12", SDLK_F12, KMOD_NONE, 12 | OF_KEY_MODIFIER},
        {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, -1},
        {"a media key", SDLK_AUDIOPLAY, KMOD_NONE, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, ofKeyFromSDL(c.key, c.mod)) << c.what;
}

}  // namespace
