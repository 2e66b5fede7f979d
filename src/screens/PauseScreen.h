#pragma once

#include <string>

#include "core/GameScreen.h"
#include "platform/ofTrueTypeFont.h"
#include "sprites/GameSprite.h"

namespace Brinmoor {

// An overlay that freezes the screen below it until a click: a veil, an
// optional line of text and an optional animated picture. It never runs the
// base transition update, so it stays on and keeps the input.
class PauseScreen : public GameScreen {
public:
    static const char* const veil;  // "fade_overlay.png", through the TextureCache
    static constexpr int veilAlpha = 128;

    PauseScreen() = default;
    PauseScreen(std::string message, const GameSprite& sprite);
    PauseScreen(const PauseScreen& other) = default;
    PauseScreen& operator=(const PauseScreen& other) = default;
    ~PauseScreen() override = default;

    // Gets what an overlay loads ready ahead: the veil decoded on the second
    // core (until the first overlay keeps it) and the message font
    // rasterised, so the frame an overlay opens in stays short.
    static void prepareContent();
    // The message font alone, for the menu to rasterise while it starts.
    static void prepareFont();
    // A step a frame once prepareContent asked for the veil: the decoded
    // veil joins the texture cache, then reaches the graphics card a band of
    // rows a frame. True once it is there, or once there is nothing more to
    // do ahead (the overlay then loads it as before).
    static bool prepareVeil();

    void loadContent() override;
    void update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen) override;
    void handleInput(InputState& input) override;
    void draw(int frame) override;

    std::string message;
    GameSprite sprite;
    ofTrueTypeFont font;
};

}  // namespace Brinmoor
