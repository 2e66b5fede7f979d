#include "platform/desktop/ofSDLKeys.h"

#include <SDL.h>

#include "platform/ofBaseApp.h"

namespace {
// The special keys' codes the game has always had: the window's own numbers
// moved above the byte range (F1 to F12 are 1 to 12, the arrows 100 to 103,
// the paging keys 104 to 108).
int specialKey(SDL_Keycode key) {
    if (key >= SDLK_F1 && key <= SDLK_F12) return (key - SDLK_F1 + 1) | OF_KEY_MODIFIER;
    switch (key) {
        case SDLK_LEFT:
            return OF_KEY_LEFT;
        case SDLK_UP:
            return OF_KEY_UP;
        case SDLK_RIGHT:
            return OF_KEY_RIGHT;
        case SDLK_DOWN:
            return OF_KEY_DOWN;
        case SDLK_PAGEUP:
            return 104 | OF_KEY_MODIFIER;
        case SDLK_PAGEDOWN:
            return 105 | OF_KEY_MODIFIER;
        case SDLK_HOME:
            return 106 | OF_KEY_MODIFIER;
        case SDLK_END:
            return 107 | OF_KEY_MODIFIER;
        case SDLK_INSERT:
            return 108 | OF_KEY_MODIFIER;
        case SDLK_KP_ENTER:
            return OF_KEY_RETURN;
        default:
            return -1;
    }
}
}  // namespace

int ofKeyFromSDL(int sdlKey, int sdlMod) {
    // SDL names the printable keys by their unshifted ASCII character, and
    // Enter, Esc, Backspace, Tab and Delete by their ASCII codes too.
    if (sdlKey >= 'a' && sdlKey <= 'z') {
        if ((sdlMod & KMOD_CTRL) != 0) return sdlKey - 'a' + 1;
        const bool upper = ((sdlMod & KMOD_SHIFT) != 0) != ((sdlMod & KMOD_CAPS) != 0);
        return upper ? sdlKey - 'a' + 'A' : sdlKey;
    }
    if ((sdlKey >= 32 && sdlKey < 127) || sdlKey == SDLK_RETURN || sdlKey == SDLK_ESCAPE ||
        sdlKey == SDLK_BACKSPACE || sdlKey == SDLK_TAB || sdlKey == SDLK_DELETE)
        return sdlKey;
    return specialKey(sdlKey);
}
