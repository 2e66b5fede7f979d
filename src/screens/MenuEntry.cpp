/*
 * Draws one line of a menu from a label kept in English and translated when it is asked for, so it
 * follows the player's language; the action is only stored here, for the menu to call.
 */
#include "screens/MenuEntry.h"

#include <utility>

#include "core/Translations.h"
#include "platform/ofGraphics.h"
#include "screens/MenuScreen.h"

namespace Brinmoor {

MenuEntry::MenuEntry(std::string label, Action run) : action(run), text(std::move(label)) {
    font.loadFont("Fonts//Stanberry.ttf", 54, true, true, false, 0.3f, 72);
}

void MenuEntry::update(MenuScreen&, bool, int) {}

// White while the menu is on or leaving, grey while something covers it.
void MenuEntry::draw(MenuScreen& screen, int x, int y, int) {
    const int level = screen.isActive() || screen.isExiting ? 255 : 100;
    // The alpha is left as it was.
    colour.r = colour.g = colour.b = level;
    ofSetColor(colour);
    font.drawString(shown(), static_cast<float>(x), static_cast<float>(y));
}

const char* MenuEntry::shown() const {
    return _(text.c_str());
}

int MenuEntry::height() const {
    return static_cast<int>(font.getLineHeight());
}

}  // namespace Brinmoor
