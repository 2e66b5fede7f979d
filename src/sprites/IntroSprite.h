#pragma once

#include "core/InputPictures.h"
#include "sprites/GameSprite.h"

namespace Brinmoor {

// The slide show over the whole screen before the player takes control.
class IntroSprite : public GameSprite {
public:
    const char* kindName() const override { return "intro"; }
    static constexpr int slideCount = 6;
    static constexpr const char* slides[slideCount] = {"intro1.png", "intro2.png", "intro3b.png",
                                                       "intro4.png", "intro5.png", "intro6.png"};

    IntroSprite() = default;
    IntroSprite(int x, int y, int width, int height) : GameSprite(x, y, width, height, slideCount) {
        for (const char* slide : slides) frames.push_back(forPlayersInput(slide));
    }
};

}  // namespace Brinmoor
