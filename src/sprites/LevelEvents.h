#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sprites/GameSprite.h"

namespace Brinmoor {

// Something that happened in a level and that the screen showing the level
// acts on: the goal reached, a hint's zone entered.
struct LevelEvent {
    enum class Kind { goalReached, hintEntered };

    Kind kind = Kind::goalReached;
    int score = 0;       // goal reached: the score the snowflake brought
    std::string text;    // hint: its line of text
    GameSprite picture;  // hint: its animated picture, without frames when it has none
    int hint = 0;        // hint: its number in the level, from 1 in the level's order
};

// The events of a level, in the order sprites raised them, until the screen
// takes them after the level's frame.
class LevelEvents {
public:
    void raise(LevelEvent event) { events.push_back(std::move(event)); }
    std::vector<LevelEvent> take() {
        std::vector<LevelEvent> taken;
        taken.swap(events);
        return taken;
    }
    bool empty() const { return events.empty(); }

private:
    std::vector<LevelEvent> events;
};

}  // namespace Brinmoor
