// The sound of a program with no one to hear it (the leaderboard server):
// no audio library, no device, no mixing thread. Sounds load as nothing and
// never play, quietly; the game decides nothing by whether a sound plays,
// so a run replays here as it does with a sound card.

#include <algorithm>

#include "platform/ofSoundPlayer.h"

struct ofSoundPlayer::State {
    std::string path;
    bool multiPlay = false;
    bool loop = false;
    ofSoundGroup group = ofSoundGroup::effects;
    float volume = 1.0f;
};

ofSoundPlayer::ofSoundPlayer() : state(std::make_shared<State>()) {}

bool ofSoundPlayer::loadSound(const std::string& fileName, bool) {
    state = std::make_shared<State>();
    state->path = fileName;
    return false;
}

void ofSoundPlayer::unloadSound() {
    state = std::make_shared<State>();
}

void ofSoundPlayer::setMultiPlay(bool multi) {
    state->multiPlay = multi;
}

void ofSoundPlayer::setVolume(float volume) {
    state->volume = std::clamp(volume, 0.0f, 1.0f);
}

void ofSoundPlayer::setLoop(bool loop) {
    state->loop = loop;
}

void ofSoundPlayer::setGroup(ofSoundGroup group) {
    state->group = group;
}

void ofSoundPlayer::play() {}

void ofSoundPlayer::stop() {}

bool ofSoundPlayer::isLoaded() const {
    return false;
}

bool ofSoundPlayer::getIsPlaying() const {
    return false;
}

bool ofSoundPlayer::getIsPaused() const {
    return false;
}

float ofSoundPlayer::getVolume() const {
    return state->volume;
}

// Nothing sounds here.
float ofSoundPlayer::getGain() const {
    return 0.0f;
}

bool ofSoundPlayer::getLoop() const {
    return state->loop;
}

const std::string& ofSoundPlayer::getPath() const {
    return state->path;
}

void ofSoundShutdown() {}

void ofSoundSetPaused(bool) {}

bool ofSoundGetPaused() {
    return false;
}

void ofSoundSetMuted(bool) {}

// Every channel is silent, always.
bool ofSoundGetMuted() {
    return true;
}

// The groups' volumes are the player's to set; with no sound they stay at 1.
void ofSoundSetGroupVolume(ofSoundGroup, float) {}

float ofSoundGetGroupVolume(ofSoundGroup) {
    return 1.0f;
}

void ofPrefetchSounds(const std::vector<std::string>&) {}

void ofSoundUpdate() {}

void ofSoundDisableDevice() {}

// Nothing ever plays, so the log stays empty.
void ofSetSoundPlayLogging(bool) {}

std::vector<std::string>& ofSoundPlayLog() {
    static std::vector<std::string> log;
    return log;
}

std::string ofSoundDriverName() {
    return {};
}
