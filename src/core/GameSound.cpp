/*
 * Loads a sound, then applies the single-voice and volume defaults to it.
 */
#include "core/GameSound.h"

namespace Brinmoor {

GameSound::GameSound(const std::string& path, bool stream) {
    loadSound(path, stream);
    setMultiPlay(false);
    volume = 0.7f;
    setVolume(0.7f);
}

}  // namespace Brinmoor
