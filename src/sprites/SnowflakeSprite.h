#pragma once

#include <array>
#include <string>

#include "core/GameSound.h"
#include "sprites/FrameMoments.h"
#include "sprites/GameSprite.h"

namespace Brinmoor {

// The player's snowflake, the one sprite that is not passive: every contact
// the collision pass reports involves it. Its heat is its own tint (hot
// obstacles lower green and blue, ice cubes raise them); the picture follows
// the green level, and a snowflake whose green or blue reaches 0 melts and
// starts again, white, at (startX, startY).
class SnowflakeSprite : public GameSprite {
public:
    const char* kindName() const override { return "snowflake"; }
    // One player per sound; without multi-play a new play restarts it.
    struct Sounds {
        GameSound ouch;
        GameSound refreshing;
        GameSound hey;
        std::array<GameSound, 7> chain;  // rising pitch for stars in quick succession
    };

    static constexpr int starPoints = 100;
    static constexpr int lastChainStep = 6;
    static constexpr int chainWindow = 20;      // frames within which the next star continues the chain
    static constexpr int hurtFlashFrames = 54;  // also the flash's starting opacity
    static constexpr int blinkStart = 30;
    static constexpr int blinkHalf = 15;  // frames per picture while very hurt
    static constexpr int healthyGreen = 150;
    static constexpr int veryHurtGreen = 50;
    static const char* const hurtPrompt;
    // The files of its sounds, in the order of Sounds.
    static const std::array<const char*, 10> soundFiles;

    // Unloaded sounds; always assigned from a constructed snowflake before use.
    SnowflakeSprite() = default;
    SnowflakeSprite(int x, int y, int width, int height);

    void loadSounds();
    void playContactSound(GameSprite* other);

    // Once per frame; the time value is not used (the frames follow heat, not time).
    void update(int now) override;
    // The hurt flash over the whole window, then the snowflake.
    void draw(int offsetX, int offsetY) override;
    // `normal` points from the contact towards the snowflake's centre and is
    // normalised in place when the snowflake bounces.
    void onContact(Vector& normal, GameSprite* other) override;

    int score = 0;
    Sounds sounds;
    int blinkTimer = 0;
    int hurtPromptTimer = 0;
    // The hurt flash's opacity as of the last update, which the draw uses.
    int hurtPromptAlpha = 0;
    // Where the frame's contacts and melts are noted; not owned (the world's).
    FrameMoments* moments = nullptr;
    int chainStep = 0;
    int chainTimer = 0;
    // The melts so far, and where the last one was (its picture's top left)
    // and with which picture: for the eye only, play never reads them.
    int melts = 0;
    int meltX = 0;
    int meltY = 0;
    int meltFrame = 0;

private:
    void chooseFrame(int green);
    bool isMelted();
    void melt();
    void bounce(Vector& normal, const GameSprite& other);
};

}  // namespace Brinmoor
