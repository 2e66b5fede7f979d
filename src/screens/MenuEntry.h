#pragma once

#include <string>

#include "platform/ofColor.h"
#include "platform/ofTrueTypeFont.h"

namespace Brinmoor {

class MenuScreen;

// One line of the title menu: a label and the action it runs when chosen.
class MenuEntry {
public:
    using Action = void (*)(MenuScreen&);

    MenuEntry(std::string text, Action action);
    virtual ~MenuEntry() = default;
    MenuEntry(const MenuEntry&) = default;
    MenuEntry& operator=(const MenuEntry&) = default;

    // Nothing an entry shows changes with selection: the menu sways the
    // selected one itself.
    virtual void update(MenuScreen& screen, bool isSelected, int frame);
    virtual void draw(MenuScreen& screen, int x, int y, int frame);
    int height() const;
    // The label in the player's language.
    const char* shown() const;

    Action action = nullptr;
    // In English: the entry's name in tests and traces.
    std::string text;
    ofTrueTypeFont font;
    ofColor colour{255, 255, 255, 255};
};

}  // namespace Brinmoor
