#include "sprites/SnowflakeSprite.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/TextureCache.h"
#include "sprites/CollectSprite.h"
#include "sprites/FireSprite.h"
#include "sprites/IceCubeSprite.h"
#include "sprites/ShovelSprite.h"
#include "sprites/SmokeSprite.h"
#include "sprites/SnowTreeSprite.h"
#include "sprites/TreeSprite.h"

namespace Brinmoor {

const char* const SnowflakeSprite::hurtPrompt = "hurt_prompt2.png";

namespace {

constexpr int windowWidth = 960;
constexpr int windowHeight = 640;

bool isHot(const GameSprite* s) {
    return dynamic_cast<const FireSprite*>(s) != nullptr || dynamic_cast<const SmokeSprite*>(s) != nullptr;
}

bool isWooden(const GameSprite* s) {
    return dynamic_cast<const SnowTreeSprite*>(s) != nullptr ||
           dynamic_cast<const TreeSprite*>(s) != nullptr || dynamic_cast<const ShovelSprite*>(s) != nullptr;
}

bool usableLength(double length) {
    return length > 0 && std::isfinite(length);
}

void playUnlessPlaying(GameSound& sound) {
    if (!sound.getIsPlaying()) sound.play();
}

}  // namespace

SnowflakeSprite::SnowflakeSprite(int x, int y, int width, int height) : GameSprite(x, y, width, height, 1) {
    frames = {"snow4c.png", "snow3hurt2.png", "snow3veryhurt.png"};
    isPassive = false;
    loadSounds();
}

const std::array<const char*, 10> SnowflakeSprite::soundFiles = {"Audio//ouch.mp3",
                                                                 "Audio//refreshing.mp3",
                                                                 "Audio//hey.mp3",
                                                                 "Audio//collectableFirst.mp3",
                                                                 "Audio//collectableSecond.mp3",
                                                                 "Audio//collectableThird.mp3",
                                                                 "Audio//collectableFourth.mp3",
                                                                 "Audio//collectableFifth.mp3",
                                                                 "Audio//collectableSixth.mp3",
                                                                 "Audio//collectableSeventh.mp3"};

void SnowflakeSprite::loadSounds() {
    sounds.ouch = GameSound(soundFiles[0], false);
    sounds.hey = GameSound(soundFiles[2], false);
    sounds.refreshing = GameSound(soundFiles[1], false);
    for (std::size_t i = 0; i < sounds.chain.size(); ++i)
        sounds.chain[i] = GameSound(soundFiles[3 + i], false);
}

void SnowflakeSprite::playContactSound(GameSprite* other) {
    if (isHot(other)) {
        playUnlessPlaying(sounds.ouch);
    } else if (dynamic_cast<IceCubeSprite*>(other) != nullptr) {
        playUnlessPlaying(sounds.refreshing);
    } else if (isWooden(other)) {
        playUnlessPlaying(sounds.hey);
    } else if (dynamic_cast<CollectSprite*>(other) != nullptr) {
        // Restarted even while playing, so every star is heard.
        sounds.chain[std::clamp(chainStep, 0, lastChainStep)].play();
        if (chainStep < lastChainStep) chainStep += 1;
        chainTimer = chainWindow;
    }
}

void SnowflakeSprite::update(int) {
    if (currentFrameName() != nullptr) chooseFrame(green);
    if (hurtPromptTimer > 0) hurtPromptTimer -= 1;
    hurtPromptAlpha = hurtPromptTimer;
    // A star arriving while the timer is still above 0 continues the chain.
    if (chainTimer <= 0) chainStep = 0;
    if (chainTimer > INT_MIN) chainTimer -= 1;
    if (body != nullptr) followBody();
}

// Healthy, hurt, and below that the very-hurt and hurt pictures alternating
// for blinkHalf frames each.
void SnowflakeSprite::chooseFrame(int green) {
    if (green > veryHurtGreen) {
        frame = green < healthyGreen ? 1 : 0;
    } else if (blinkTimer >= blinkHalf) {
        frame = 2;
        blinkTimer -= 1;
    } else {
        frame = 1;
        if (blinkTimer != 0)
            blinkTimer -= 1;
        else
            blinkTimer = 2 * blinkHalf - 1;
    }
}

void SnowflakeSprite::draw(int offsetX, int offsetY) {
    if (hurtPromptTimer > 0) {
        TextureCache::getTexture(hurtPrompt).draw(0, 0, windowWidth, windowHeight, hurtPromptAlpha);
    }
    GameSprite::draw(offsetX, offsetY);
}

void SnowflakeSprite::onContact(Vector& normal, GameSprite* other) {
    if (other == nullptr) return;
    if (moments != nullptr) moments->contact(other->kindName());
    playContactSound(other);
    if (dynamic_cast<CollectSprite*>(other) != nullptr) {
        score += starPoints;
        return;
    }
    if (isHot(other)) {
        hurtPromptTimer = hurtFlashFrames;
        blinkTimer = blinkStart;
    }
    // The hazard's own hook has already run in this contact, so the heat it
    // just added counts here.
    if (isMelted()) {
        melt();
        return;
    }
    bounce(normal, *other);
}

bool SnowflakeSprite::isMelted() {
    if (currentFrameName() == nullptr) return false;
    return green < 1 || blue < 1;
}

void SnowflakeSprite::melt() {
    if (moments != nullptr) moments->respawn();
    melts += 1;
    meltX = x;
    meltY = y;
    meltFrame = frame;
    x = startX;
    y = startY;
    if (body != nullptr) {
        body->position = Vector(startX, startY, 0);
        body->velocity = Vector();
        body->momentum = Vector();
    }
    tint(255, 255, 255, 255);
    frame = 0;
}

// Reflects the unit direction of travel about the contact normal and scales
// it by the speed and the other sprite's restitution. The tangential part
// is taken from the unit direction, not the velocity, and only what friction
// leaves of it is subtracted; at a friction of 1 the snowflake goes straight
// back along the normal. Below a speed of 1 the velocity is zeroed for the
// next step while the momentum keeps the bounce, so the step re-derives it.
void SnowflakeSprite::bounce(Vector& normal, const GameSprite& other) {
    if (body == nullptr) return;
    const Vector v = body->velocity;
    if (v.x == 0 && v.y == 0 && v.z == 0) return;
    // A contact point at the snowflake's very centre gives no direction to
    // bounce in, and a speed so small that its square underflows has no
    // direction either; normalising them would fill the body with
    // not-a-number, so such a contact leaves the motion alone.
    const double s = v.length();
    const double normalLength = normal.length();
    if (!usableLength(s) || !usableLength(normalLength)) return;

    Vector u = v;
    u.normalize();
    normal.normalize();
    const Vector& n = normal;
    const double d = u.dot(n);
    const Vector t = (u - n * d) * (1 - other.friction);
    body->momentum = (n * s) * other.restitution - t;
    body->velocity = body->momentum / body->mass;
    if (s < 1) body->velocity = Vector();
}

}  // namespace Brinmoor
