#pragma once

#include <string>

#include "platform/ofSoundPlayer.h"

namespace Brinmoor {

// A sound player with the game's defaults: one voice at a time, volume 0.7.
// Copies share the loaded sound.
class GameSound : public ofSoundPlayer {
public:
    GameSound() = default;
    GameSound(const std::string& path, bool stream);

    void play() { ofSoundPlayer::play(); }

    float volume = 0;
};

}  // namespace Brinmoor
