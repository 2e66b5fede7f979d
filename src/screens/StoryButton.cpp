#include "screens/StoryButton.h"

#include "core/Translations.h"

namespace Brinmoor {

// TRANSLATORS: T is the key that shows the story again: keep the "T" and the
// two spaces after it.
const char* const StoryButton::keyLabel = N_("T  the story");
const char* const StoryButton::touchLabel = N_("The story");

void StoryButton::make(const ofTrueTypeFont& font) {
    withKey.make(font, _(keyLabel));
    withoutKey.make(font, _(touchLabel));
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
