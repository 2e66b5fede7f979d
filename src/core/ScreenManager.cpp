#include "core/ScreenManager.h"

#include <algorithm>

namespace Brinmoor {

namespace {
template <typename List>
typename List::iterator find(List& list, const GameScreen* screen) {
    return std::find(list.begin(), list.end(), screen);
}
}  // namespace

ScreenManager::~ScreenManager() {
    for (GameScreen* screen : screens) screen->manager = nullptr;
    for (const Pending& p : pending) {
        if (p.screen != nullptr) p.screen->manager = nullptr;
        if (p.incoming != nullptr) p.incoming->manager = nullptr;
    }
}

// The link is made when the change is asked for, so a screen that goes away
// before its change applies can take the change with it.
void ScreenManager::addScreen(GameScreen& screen) {
    screen.manager = this;
    pending.push_back({Change::add, &screen, nullptr});
}

// A screen neither on the stack nor waiting to join it has nothing to leave,
// and is not linked to this manager: queued, its removal would outlive it if
// it went first. A change asked later joins the queue after this one, so
// ignoring it now is what applying it would do.
void ScreenManager::removeScreen(GameScreen& screen) {
    const bool waiting = std::any_of(pending.begin(), pending.end(), [&screen](const Pending& p) {
        return p.screen == &screen || p.incoming == &screen;
    });
    if (!waiting && find(screens, &screen) == screens.end()) return;
    pending.push_back({Change::remove, &screen, nullptr});
}

void ScreenManager::replaceScreen(GameScreen& outgoing, GameScreen& incoming) {
    incoming.manager = this;
    pending.push_back({Change::replace, &outgoing, &incoming});
}

void ScreenManager::clearAll() {
    for (const Pending& p : pending)
        for (GameScreen* dropped : {p.screen, p.incoming})
            if (dropped != nullptr && find(screens, dropped) == screens.end()) dropped->manager = nullptr;
    pending.clear();
    pending.push_back({Change::clear, nullptr, nullptr});
}

// A change may ask for more (a screen loading may push another, one
// unloading may clear the stack); those join the queue and apply in this same
// call, in order.
void ScreenManager::applyChanges() {
    while (!pending.empty()) {
        const Pending p = pending.front();
        pending.erase(pending.begin());
        apply(p);
    }
}

void ScreenManager::apply(const Pending& p) {
    switch (p.change) {
        case Change::add:
            load(*p.screen);
            screens.push_back(p.screen);
            break;
        case Change::remove:
            if (find(screens, p.screen) == screens.end()) break;
            takeOff(*p.screen);
            break;
        case Change::replace: {
            auto it = find(screens, p.screen);
            auto at = it - screens.begin();
            if (it != screens.end()) takeOff(*p.screen);
            at = std::min(at, static_cast<std::ptrdiff_t>(screens.size()));
            load(*p.incoming);
            screens.insert(screens.begin() + at, p.incoming);
            break;
        }
        case Change::clear:
            while (!screens.empty()) takeOff(*screens.back());
            break;
    }
}

void ScreenManager::load(GameScreen& screen) {
    screen.manager = this;
    screen.isExiting = false;
    screen.loadContent();
}

// Unloaded while still on the stack, as it was while it ran.
void ScreenManager::takeOff(GameScreen& screen) {
    screen.unloadContent();
    auto it = find(screens, &screen);
    if (it != screens.end()) screens.erase(it);
    screen.manager = nullptr;
}

bool ScreenManager::isOnTop(const GameScreen& screen) const {
    return pending.empty() && !screens.empty() && screens.back() == &screen;
}

bool ScreenManager::isLeaving(const GameScreen& screen) const {
    return std::any_of(pending.begin(), pending.end(), [&screen](const Pending& p) {
        return p.change == Change::clear ||
               ((p.change == Change::remove || p.change == Change::replace) && p.screen == &screen);
    });
}

void ScreenManager::forget(const GameScreen& screen) {
    screens.erase(std::remove(screens.begin(), screens.end(), &screen), screens.end());
    screensToUpdate.erase(std::remove(screensToUpdate.begin(), screensToUpdate.end(), &screen),
                          screensToUpdate.end());
    pending.erase(
        std::remove_if(pending.begin(), pending.end(),
                       [&screen](const Pending& p) { return p.screen == &screen || p.incoming == &screen; }),
        pending.end());
}

void ScreenManager::takeStackOf(const ScreenManager& other,
                                const std::function<GameScreen*(const GameScreen*)>& counterpart) {
    const auto mine = [&counterpart](const GameScreen* theirs) -> GameScreen* {
        return theirs == nullptr ? nullptr : counterpart(theirs);
    };
    screens.clear();
    for (const GameScreen* screen : other.screens) screens.push_back(mine(screen));
    screensToUpdate.clear();
    for (const GameScreen* screen : other.screensToUpdate) screensToUpdate.push_back(mine(screen));
    pending.clear();
    for (const Pending& p : other.pending) pending.push_back({p.change, mine(p.screen), mine(p.incoming)});
    // Linked as the original's were: those on the stack, and those a waiting change linked.
    const auto link = [&other, &mine, this](const GameScreen* theirs) {
        if (theirs != nullptr && theirs->manager == &other) mine(theirs)->manager = this;
    };
    for (const GameScreen* screen : other.screens) link(screen);
    for (const Pending& p : other.pending) {
        link(p.screen);
        link(p.incoming);
    }
    fadeTexture = other.fadeTexture;
}

void ScreenManager::update(int frame, InputState& input) {
    applyChanges();
    screensToUpdate = screens;
    bool otherScreenHasFocus = false;
    bool coveredByOtherScreen = false;
    while (!screensToUpdate.empty()) {
        GameScreen* screen = screensToUpdate.back();
        screensToUpdate.pop_back();
        screen->update(frame, otherScreenHasFocus, coveredByOtherScreen);
        if (screen->state == TransitionOn || screen->state == Active) {
            if (!otherScreenHasFocus) {
                screen->handleInput(input);
                otherScreenHasFocus = true;
            }
            coveredByOtherScreen = true;
        }
    }
    applyChanges();
}

// On a software OpenGL every pixel filled costs, seen or not: screens hidden
// whole behind an opaque one above them are left out.
void ScreenManager::draw(int frame) {
    std::size_t first = 0;
    for (std::size_t i = screens.size(); i-- > 0;)
        if (screens[i]->state != Hidden && screens[i]->coversWindow()) {
            first = i;
            break;
        }
    for (std::size_t i = first; i < screens.size(); ++i)
        if (screens[i]->state != Hidden) screens[i]->draw(frame);
}

// With less motion asked for, screens come and go without their fades.
void ScreenManager::drawFade(int alpha) {
    if (look.reduceMotion) return;
    fadeTexture.alpha = alpha;
    fadeTexture.draw();
}

}  // namespace Brinmoor
