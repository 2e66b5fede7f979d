#include "screens/MeltEffect.h"

#include <algorithm>
#include <cmath>

#include "core/TextureCache.h"
#include "platform/ofColor.h"
#include "platform/ofGraphics.h"

namespace Brinmoor {

namespace {
// Meltwater and sparkles in the ice cyan of the cubes that cool the snowflake.
const ofColor water(170, 228, 255, 255);
const ofColor sparkle(235, 250, 255, 255);
constexpr int pictureFrames = 36;  // the picture is gone by then
constexpr int dropFrames = 30;     // a drop's fall, then it has joined the puddle
constexpr double dropGravity = 0.3;
constexpr double sinkPerFrame = 0.35;
constexpr int sparkleCount = 8;
constexpr double pi = 3.14159265358979323846;

// 0 at `from`, 1 at `to`, clamped.
double progress(int age, int from, int to) {
    return std::clamp(static_cast<double>(age - from) / (to - from), 0.0, 1.0);
}

int opacity(double fraction) {
    return static_cast<int>(std::lround(255 * std::clamp(fraction, 0.0, 1.0)));
}
}  // namespace

void MeltEffect::start(int meltX, int meltY, int meltWidth, int meltHeight, const std::string& meltPicture,
                       int meltViewX, int meltViewY) {
    viewX = meltViewX;
    viewY = meltViewY;
    age = 0;
    x = meltX;
    y = meltY;
    width = meltWidth;
    height = meltHeight;
    picture = meltPicture;
}

void MeltEffect::update() {
    if (isShowing()) age += 1;
}

int MeltEffect::snowflakeAlpha() const {
    if (!isShowing()) return 255;
    return opacity(progress(age, awayFrames, awayFrames + comeBackFrames));
}

void MeltEffect::draw(int offsetX, int offsetY) const {
    if (!isShowing() || age >= meltFrames) return;
    drawPuddle(offsetX, offsetY);
    drawDrops(offsetX, offsetY);
    drawFadingPicture(offsetX, offsetY);
}

// The snowflake's last picture shrinks to half, sinks and fades.
void MeltEffect::drawFadingPicture(int offsetX, int offsetY) const {
    if (age >= pictureFrames || picture.empty() || !TextureCache::contains(picture)) return;
    const double t = progress(age, 0, pictureFrames);
    const double scale = 1.0 - 0.5 * t;
    const int w = static_cast<int>(std::lround(width * scale));
    const int h = static_cast<int>(std::lround(height * scale));
    const int left = x + (width - w) / 2 + offsetX;
    const int top = y + (height - h) + static_cast<int>(std::lround(age * sinkPerFrame)) + offsetY;
    TextureCache::getTexture(picture).draw(left, top, w, h, opacity(1.0 - t));
}

// Flat water under where it melted: it spreads as the picture sinks into it,
// then dries up.
void MeltEffect::drawPuddle(int offsetX, int offsetY) const {
    const double spread = progress(age, 0, pictureFrames / 2);
    const double dry = progress(age, pictureFrames, meltFrames);
    const double halfWidth = width * 0.45 * spread * (1.0 - dry);
    if (halfWidth < 1) return;
    const double radius = std::max(2.0, height * 0.08 * (1.0 - dry));
    const float baseline = static_cast<float>(y + height + offsetY);
    const float centre = static_cast<float>(x + width / 2.0 + offsetX);
    ofSetColor(water, opacity(0.7 * (1.0 - dry)));
    const int beads = 5;
    for (int i = 0; i < beads; ++i) {
        const double along = -1.0 + 2.0 * i / (beads - 1);
        ofCircle(centre + static_cast<float>(along * halfWidth), baseline, static_cast<float>(radius));
    }
}

// Drops thrown out from the middle that fall back into the puddle, each on
// a fixed path of its own: no random numbers, which belong to the game.
void MeltEffect::drawDrops(int offsetX, int offsetY) const {
    if (age >= dropFrames) return;
    const double centreX = x + width / 2.0;
    const double centreY = y + height / 2.0;
    const double fade = 1.0 - progress(age, dropFrames / 2, dropFrames);
    ofSetColor(water, opacity(fade));
    for (int i = 0; i < dropCount; ++i) {
        const double across = (i - (dropCount - 1) / 2.0) / ((dropCount - 1) / 2.0);
        const double speedX = across * 1.6;
        const double speedY = -2.2 + 0.5 * (i % 3);
        const double dx = speedX * age;
        const double dy = std::min(speedY * age + 0.5 * dropGravity * age * age, height / 2.0);
        ofCircle(static_cast<float>(centreX + dx + offsetX), static_cast<float>(centreY + dy + offsetY),
                 static_cast<float>(2.5 + (i % 2)));
    }
}

void MeltEffect::drawComeBack(int flakeX, int flakeY) const {
    if (!isShowing() || age < awayFrames) return;
    const double t = progress(age, awayFrames, awayFrames + comeBackFrames);
    const double reach = (0.35 + 0.5 * t) * std::max(width, height);
    const float cx = static_cast<float>(flakeX + width / 2.0);
    const float cy = static_cast<float>(flakeY + height / 2.0);
    ofSetColor(sparkle, opacity(1.0 - t));
    for (int i = 0; i < sparkleCount; ++i) {
        const double angle = 2 * pi * i / sparkleCount;
        ofCircle(cx + static_cast<float>(reach * std::cos(angle)),
                 cy + static_cast<float>(reach * std::sin(angle)), static_cast<float>(3.0 - 1.5 * t));
    }
}

}  // namespace Brinmoor
