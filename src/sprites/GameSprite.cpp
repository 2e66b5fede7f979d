/*
 * Keeps a sprite's rectangle, animation frame and collision box in step. An update advances the
 * frame on the caller's clock and, when there is a body, copies its rounded position into x and y
 * and from there into the endpoints boxMin and boxMax designate. Drawing and the collision shape
 * both look the frame up through currentFrameName(), so they use the same picture.
 */
#include "sprites/GameSprite.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/TextureCache.h"

namespace Brinmoor {

namespace {

int clampColor(int value) {
    return std::clamp(value, 0, 255);
}

}  // namespace

int roundHalfAway(double v) {
    // Not-a-number fails v > 0 and comes out of ceil unchanged, so the test below still catches
    // it. For -2.5 this gives ceil(-3.0) = -3.
    const double r = v > 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5);
    if (std::isnan(r)) return 0;
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

GameSprite::GameSprite() {
    linkOwnBox();
}

GameSprite::GameSprite(int px, int py, int w, int h, int count)
    : Collider(-1, px, py, w, h), frameCount(count), startX(px), startY(py) {
    linkOwnBox();
    // Writes through boxMin and boxMax, so the links must be set first.
    writeBox();
}

GameSprite::GameSprite(const GameSprite& other) : Collider(other) {
    *this = other;
}

GameSprite& GameSprite::operator=(const GameSprite& other) {
    if (this == &other) return *this;
    Collider::operator=(other);
    frame = other.frame;
    alpha = other.alpha;
    red = other.red;
    green = other.green;
    blue = other.blue;
    frameCount = other.frameCount;
    frameTimer = other.frameTimer;
    lastTime = other.lastTime;
    frameDuration = other.frameDuration;
    startX = other.startX;
    startY = other.startY;
    friction = other.friction;
    restitution = other.restitution;
    frames = other.frames;
    // A registered sprite's links go to the collision system's proxy and are
    // shared with the copy; links into the source's own record would dangle
    // once the source (usually a temporary) is gone, so the copy gets its own.
    for (int i = 0; i < 3; ++i) {
        ownBox.lower[i].value = other.ownBox.lower[i].value;
        ownBox.upper[i].value = other.ownBox.upper[i].value;
    }
    if (other.linksOwnBox()) {
        linkOwnBox();
    } else {
        boxMin = other.boxMin;
        boxMax = other.boxMax;
    }
    return *this;
}

void GameSprite::linkOwnBox() {
    boxMin = ownBox.lower;
    boxMax = ownBox.upper;
}

void GameSprite::update(int now) {
    const int delta = now - lastTime;
    lastTime = now;
    // The comparison below is strict: from 0, with frameDuration 10 and updates 5 apart, the timer
    // reads 5, 10, 15 and the frame changes on the third.
    frameTimer += delta;
    // The excess time is dropped: one update changes the frame at most once.
    if (frameTimer > frameDuration) {
        frame += 1;
        frameTimer = 0;
        if (frame >= frameCount) frame = 0;
    }
    if (body != nullptr) followBody();
}

void GameSprite::followBody() {
    x = roundHalfAway(body->position.x);
    y = roundHalfAway(body->position.y);
    writeBox();
}

void GameSprite::writeBox() {
    boxMin[0].value = static_cast<float>(x);
    boxMin[1].value = static_cast<float>(y);
    // Added in double because x can be as large as INT_MAX after roundHalfAway(), where an int sum
    // would overflow.
    boxMax[0].value = static_cast<float>(static_cast<double>(x) + width);
    boxMax[1].value = static_cast<float>(static_cast<double>(y) + height);
}

const std::string* GameSprite::currentFrameName() const {
    // Checked against frames rather than frameCount, since the two are set separately and can
    // differ.
    if (frame < 0 || frame >= static_cast<int>(frames.size())) return nullptr;
    return &frames[frame];
}

const ofTexture* GameSprite::shape() const {
    const std::string* name = currentFrameName();
    return name != nullptr ? &TextureCache::getTexture(*name) : nullptr;
}

void GameSprite::draw(int offsetX, int offsetY) {
    // Borders and trigger zones have no frames and show nothing.
    const std::string* name = currentFrameName();
    if (name == nullptr) return;
    GameTexture& t = TextureCache::getTexture(*name);
    if (width != 0 && height != 0)
        t.draw(x + offsetX, y + offsetY, width, height, alpha, red, green, blue);
    else
        t.draw(t.x, t.y, t.width, t.height, t.alpha, red, green, blue);
}

void GameSprite::setAlpha(int value) {
    alpha = clampColor(value);
}

void GameSprite::onContact(Vector& normal, GameSprite* other) {
    (void)normal;
    (void)other;
}

void GameSprite::tint(int dRed, int dGreen, int dBlue, int dAlpha) {
    // Each shift is clamped at once, so order matters: at 255, +2 then -40 gives 215, while -40
    // then +2 gives 217.
    red = clampColor(red + dRed);
    green = clampColor(green + dGreen);
    blue = clampColor(blue + dBlue);
    alpha = clampColor(alpha + dAlpha);
}

}  // namespace Brinmoor
