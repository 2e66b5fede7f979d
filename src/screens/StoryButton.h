#pragma once

#include <string>

#include "platform/ofTrueTypeFont.h"
#include "screens/Panel.h"

namespace Brinmoor {

// The title menu's way back to the story: a small labelled button in the
// sky's top-left corner, with its key (T) in its label while the keys are
// shown. The menu's column stays as it is.
class StoryButton {
public:
    static constexpr char key = 't';
    static constexpr int left = 24;
    static constexpr int top = 16;
    static const char* const keyLabel;    // "T  the story"
    static const char* const touchLabel;  // "The story"

    void make(const ofTrueTypeFont& font);
    void draw(const ofTrueTypeFont& font, bool withKey);
    // Whether a game pixel is on the button (the label with the key is the wider).
    bool holds(int x, int y) const;
    // Where the lines below it may start.
    int bottom() const { return top + Chip::height; }

private:
    Chip withKey;
    Chip withoutKey;
};

}  // namespace Brinmoor
