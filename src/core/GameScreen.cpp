#include "core/GameScreen.h"

#include <algorithm>

#include "core/ScreenManager.h"

namespace Brinmoor {

GameScreen::GameScreen(const GameScreen& other) {
    *this = other;
}

GameScreen& GameScreen::operator=(const GameScreen& other) {
    if (this == &other) return *this;
    isExiting = other.isExiting;
    otherScreenHasFocus = other.otherScreenHasFocus;
    transitionOnTime = other.transitionOnTime;
    transitionOffTime = other.transitionOffTime;
    transitionPosition = other.transitionPosition;
    state = other.state;
    background = other.background;
    return *this;
}

GameScreen::~GameScreen() {
    if (manager != nullptr) manager->forget(*this);
}

namespace {
// The step divides the frame number itself, not the frames since the last
// call: a transition that starts early in the run takes a few dozen updates,
// one that starts later finishes almost at once. The game's feel relies on it.
float transitionStep(int frame, int time) {
    if (time == 0) return 1.0f;
    return static_cast<float>(static_cast<double>(frame) / time);
}
}  // namespace

void GameScreen::update(int frame, bool otherHasFocus, bool coveredByOtherScreen) {
    otherScreenHasFocus = otherHasFocus;
    if (isExiting) {
        state = TransitionOff;
        transitionPosition += transitionStep(frame, transitionOffTime);
        if (transitionPosition >= 1) {
            transitionPosition = std::clamp(transitionPosition, 0.0f, 1.0f);
            manager->removeScreen(*this);
        }
    } else if (coveredByOtherScreen) {
        transitionPosition += transitionStep(frame, transitionOffTime);
        if (transitionPosition >= 1) {
            transitionPosition = std::clamp(transitionPosition, 0.0f, 1.0f);
            state = Hidden;
        } else {
            state = TransitionOff;
        }
    } else {
        transitionPosition -= transitionStep(frame, transitionOnTime);
        if (transitionPosition <= 0) {
            transitionPosition = std::clamp(transitionPosition, 0.0f, 1.0f);
            state = Active;
        } else {
            state = TransitionOn;
        }
    }
}

bool GameScreen::isActive() const {
    return !otherScreenHasFocus && (state == TransitionOn || state == Active);
}

int GameScreen::transitionAlpha() const {
    return static_cast<int>(255 - transitionPosition * 255);
}

}  // namespace Brinmoor
