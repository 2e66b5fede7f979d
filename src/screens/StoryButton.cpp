#include "screens/StoryButton.h"

namespace Brinmoor {

const char* const StoryButton::keyLabel = "T  the story";
const char* const StoryButton::touchLabel = "The story";

void StoryButton::make(const ofTrueTypeFont& font) {
    withKey.make(font, keyLabel);
    withoutKey.make(font, touchLabel);
}

void StoryButton::draw(const ofTrueTypeFont& font, bool keyShown) {
    (keyShown ? withKey : withoutKey).draw(font, left, top);
}

bool StoryButton::holds(int x, int y) const {
    // A fingertip's reach around it.
    constexpr int reach = 8;
    return x >= left - reach && x < left + withKey.width() + reach && y >= top - reach &&
           y < top + Chip::height + reach;
}

}  // namespace Brinmoor
