#include "core/ScreenManager.h"

#include <algorithm>

namespace Brinmoor {

namespace {
// Screens are found by id, not by address: a copy-assigned screen takes the
// source's id and stands for it.
template <typename List>
typename List::iterator findById(List& list, int id) {
    return std::find_if(list.begin(), list.end(), [id](const GameScreen* s) { return s->id == id; });
}
}  // namespace

void ScreenManager::addScreen(GameScreen& screen) {
    screen.manager = this;
    screen.isExiting = false;
    screen.loadContent();
    screens.push_back(&screen);
}

void ScreenManager::removeScreen(GameScreen& screen) { removeById(screen.id); }

// Takes the screen off the stack, unloading it, and out of this frame's walk,
// so a screen removed while the manager updates is not updated afterwards.
void ScreenManager::removeById(int id) {
    auto it = findById(screens, id);
    if (it != screens.end()) {
        (*it)->unloadContent();
        // Unloading may have changed the stack: find the entry again.
        auto again = findById(screens, id);
        if (again != screens.end()) screens.erase(again);
    }
    auto pending = findById(screensToUpdate, id);
    if (pending != screensToUpdate.end()) screensToUpdate.erase(pending);
}

void ScreenManager::clearAll() {
    screens.clear();
    screensToUpdate.clear();
    pendingRemovals.clear();
}

void ScreenManager::update(int frame, InputState& input) {
    screensToUpdate = screens;
    bool otherScreenHasFocus = false;
    bool coveredByOtherScreen = false;
    while (!screensToUpdate.empty()) {
        GameScreen* screen = screensToUpdate.back();
        screensToUpdate.erase(findById(screensToUpdate, screen->id));
        screen->update(frame, otherScreenHasFocus, coveredByOtherScreen);
        if (screen->state == TransitionOn || screen->state == Active) {
            if (!otherScreenHasFocus) {
                screen->handleInput(input);
                otherScreenHasFocus = true;
            }
            coveredByOtherScreen = true;
        }
    }
    // By index: an unloading screen may clear the manager (the level-complete
    // overlay does), which ends the removals here.
    // NOLINTNEXTLINE(modernize-loop-convert): a range-for would keep walking a cleared vector
    for (std::size_t i = 0; i < pendingRemovals.size(); ++i) {
        const int id = pendingRemovals[i];
        removeById(id);
    }
    pendingRemovals.clear();
    runDeferred();
}

void ScreenManager::defer(std::function<void()> action) { deferred.push_back(std::move(action)); }

// An action may defer another one; that one waits for the next update.
void ScreenManager::runDeferred() {
    std::vector<std::function<void()>> actions;
    actions.swap(deferred);
    for (auto& action : actions) action();
}

void ScreenManager::draw(int frame) {
    // Index loop: a draw must not invalidate the walk even if it changes the stack.
    // NOLINTNEXTLINE(modernize-loop-convert): a range-for's iterators would dangle
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i]->state != Hidden) screens[i]->draw(frame);
}

void ScreenManager::drawFade(int alpha) {
    fadeTexture.alpha = alpha;
    fadeTexture.draw();
}

}  // namespace Brinmoor
