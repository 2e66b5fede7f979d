// Sounds in the browser through Web Audio: the browser's own decoder reads
// the MP3s, so no decoder is compiled in. Sounds are decoded as soon as they
// are loaded, on an offline context, which the browser allows before the
// player has touched the page; the audible context is made on the first
// tap, click or key, which is when browsers let a page start sound.

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <vector>

#include "platform/ofSoundPlayer.h"
#include "platform/ofUtils.h"

namespace {

// clang-format off
EM_JS(void, ofWebAudioInit, (), {
    if (Module["ofAudio"]) return;
    const audio = { context: null, master: null, sounds: [], voices: new Map(), nextVoice: 0, closed: false,
                    muted: false, paused: false, groups: [], groupVolumes: [1, 1] };
    Module["ofAudio"] = audio;
    const Context = window.AudioContext || window.webkitAudioContext;
    const events = ["pointerdown", "mousedown", "touchend", "keydown"];
    function unlock() {
        if (audio.closed || !Context) return;
        try {
            if (!audio.context) {
                audio.context = new Context();
                // Every voice goes through one gain, which mute turns to 0.
                audio.master = audio.context.createGain();
                audio.master.gain.value = audio.muted ? 0 : 1;
                audio.master.connect(audio.context.destination);
                // Then through its group's: the effects', or the music's.
                audio.groups = audio.groupVolumes.map((v) => {
                    const g = audio.context.createGain();
                    g.gain.value = v;
                    g.connect(audio.master);
                    return g;
                });
            }
            // A paused game keeps its sound held; the pause's end resumes it.
            if (audio.paused) return;
            if (audio.context.state !== "running") audio.context.resume();
        } catch (e) {
            return;
        }
        if (audio.context.state === "running") events.forEach((t) => window.removeEventListener(t, unlock, true));
    }
    events.forEach((t) => window.addEventListener(t, unlock, true));
});

// Returns the sound's number; decoding finishes later.
EM_JS(int, ofWebAudioLoad, (const unsigned char* bytes, int length, const char* name), {
    const audio = Module["ofAudio"];
    const sound = { buffer: null, failed: false };
    const id = audio.sounds.length;
    audio.sounds.push(sound);
    const Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    if (!Offline) {
        sound.failed = true;
        return id;
    }
    const file = HEAPU8.slice(bytes, bytes + length).buffer;
    const label = UTF8ToString(name);
    try {
        new Offline(2, 1, 44100).decodeAudioData(file, (b) => { sound.buffer = b; }, () => {
            sound.failed = true;
            out("ofSoundPlayer: Could not load sound file " + label);
        });
    } catch (e) {
        sound.failed = true;
    }
    return id;
});

// Starts a voice; returns its number, or -1 when nothing can sound yet.
// Numbers are never reused while a player may still ask about them.
EM_JS(int, ofWebAudioPlay, (int id, float volume, int group, int loop), {
    const audio = Module["ofAudio"];
    const sound = audio && audio.sounds[id];
    const context = audio && audio.context;
    if (!sound || !sound.buffer || !context || context.state !== "running") return -1;
    const source = context.createBufferSource();
    source.buffer = sound.buffer;
    // A buffer loops sample for sample, with no gap at the seam.
    source.loop = loop !== 0;
    const gain = context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(audio.groups[group] || audio.master || context.destination);
    source.start();
    const voice = audio.nextVoice;
    audio.nextVoice = (audio.nextVoice + 1) % 0x7fffffff;
    const endsAt = source.loop ? Infinity : context.currentTime + sound.buffer.duration;
    audio.voices.set(voice, { source: source, endsAt: endsAt });
    source.onended = () => { audio.voices.delete(voice); };
    return voice;
});

// The last player of a sound is gone: its samples go too (a minute of music
// is some 25 MB decoded), while a voice still sounding keeps its own hold on
// them. The number stays taken, so no player can reach another's sound.
EM_JS(void, ofWebAudioRelease, (int id), {
    const audio = Module["ofAudio"];
    if (audio) delete audio.sounds[id];
});

EM_JS(void, ofWebAudioStop, (int voice), {
    const audio = Module["ofAudio"];
    const v = audio && audio.voices.get(voice);
    if (!v) return;
    audio.voices.delete(voice);
    try { v.source.stop(); } catch (e) {}
});

EM_JS(int, ofWebAudioSounding, (int voice), {
    const audio = Module["ofAudio"];
    const v = audio && audio.voices.get(voice);
    return v && audio.context && audio.context.currentTime < v.endsAt ? 1 : 0;
});

EM_JS(void, ofWebAudioSetMuted, (int muted), {
    const audio = Module["ofAudio"];
    audio.muted = muted !== 0;
    if (audio.master) audio.master.gain.value = audio.muted ? 0 : 1;
});

EM_JS(void, ofWebAudioSetGroupVolume, (int group, float volume), {
    const audio = Module["ofAudio"];
    audio.groupVolumes[group] = volume;
    if (audio.groups[group]) audio.groups[group].gain.value = volume;
});

// Suspending the context holds every voice where it is, and its clock with them.
EM_JS(void, ofWebAudioSetPaused, (int paused), {
    const audio = Module["ofAudio"];
    audio.paused = paused !== 0;
    if (!audio.context || audio.closed) return;
    if (audio.paused) audio.context.suspend();
    else audio.context.resume();
});

EM_JS(void, ofWebAudioClose, (), {
    const audio = Module["ofAudio"];
    if (!audio) return;
    audio.closed = true;
    audio.voices.forEach((v) => { try { v.source.stop(); } catch (e) {} });
    audio.voices.clear();
    if (audio.context) audio.context.close();
});
// clang-format on

bool playLogging = false;
bool anyLoaded = false;
bool mutedWanted = false;
bool pausedWanted = false;
float groupVolumes[2] = {1.0f, 1.0f};

int groupIndex(ofSoundGroup group) {
    return group == ofSoundGroup::music ? 1 : 0;
}

}  // namespace

struct ofSoundPlayer::State {
    ~State() {
        if (voice >= 0) ofWebAudioStop(voice);
        if (sound >= 0) ofWebAudioRelease(sound);
    }
    std::string path;
    int sound = -1;
    int voice = -1;
    bool multiPlay = false;
    bool loop = false;
    ofSoundGroup group = ofSoundGroup::effects;
    float volume = 1.0f;
};

ofSoundPlayer::ofSoundPlayer() : state(std::make_shared<State>()) {}

bool ofSoundPlayer::loadSound(const std::string& fileName, bool stream) {
    (void)stream;
    state = std::make_shared<State>();
    state->path = fileName;
    std::vector<unsigned char> bytes;
    if (!ofReadFileBytes(ofToDataPath(fileName), bytes) || bytes.empty() || bytes.size() > 0x7fffffff) {
        std::cout << "ofSoundPlayer: Could not load sound file " << fileName << std::endl;
        return false;
    }
    ofWebAudioInit();
    state->sound = ofWebAudioLoad(bytes.data(), static_cast<int>(bytes.size()), fileName.c_str());
    anyLoaded = true;
    return true;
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

void ofSoundPlayer::play() {
    if (playLogging) ofSoundPlayLog().push_back(state->path);
    if (state->sound < 0) return;
    if (!state->multiPlay && getIsPlaying()) ofWebAudioStop(state->voice);
    state->voice = ofWebAudioPlay(state->sound, state->volume, groupIndex(state->group), state->loop ? 1 : 0);
}

void ofSoundPlayer::stop() {
    if (state->voice >= 0) ofWebAudioStop(state->voice);
}

bool ofSoundPlayer::isLoaded() const {
    return state->sound >= 0;
}

bool ofSoundPlayer::getIsPlaying() const {
    return state->voice >= 0 && ofWebAudioSounding(state->voice) != 0;
}

float ofSoundPlayer::getVolume() const {
    return state->volume;
}

float ofSoundPlayer::getGain() const {
    return mutedWanted ? 0.0f : state->volume * groupVolumes[groupIndex(state->group)];
}

bool ofSoundPlayer::getLoop() const {
    return state->loop;
}

void ofSoundSetGroupVolume(ofSoundGroup group, float volume) {
    groupVolumes[groupIndex(group)] = std::clamp(volume, 0.0f, 1.0f);
    ofWebAudioInit();
    ofWebAudioSetGroupVolume(groupIndex(group), groupVolumes[groupIndex(group)]);
}

float ofSoundGetGroupVolume(ofSoundGroup group) {
    return groupVolumes[groupIndex(group)];
}

const std::string& ofSoundPlayer::getPath() const {
    return state->path;
}

void ofSoundSetPaused(bool paused) {
    pausedWanted = paused;
    ofWebAudioInit();
    ofWebAudioSetPaused(paused ? 1 : 0);
}

bool ofSoundGetPaused() {
    return pausedWanted;
}

void ofSoundSetMuted(bool muted) {
    mutedWanted = muted;
    ofWebAudioInit();
    ofWebAudioSetMuted(muted ? 1 : 0);
}

bool ofSoundGetMuted() {
    return mutedWanted;
}

// The page has no mixing thread to lose: nothing to keep closed.
void ofSoundDisableDevice() {}

void ofPrefetchSounds(const std::vector<std::string>&) {}

void ofSoundUpdate() {}

void ofSoundShutdown() {
    if (anyLoaded) ofWebAudioClose();
}

void ofSetSoundPlayLogging(bool enabled) {
    playLogging = enabled;
}

std::vector<std::string>& ofSoundPlayLog() {
    static std::vector<std::string> log;
    return log;
}

std::string ofSoundDriverName() {
    return anyLoaded ? "webaudio" : "";
}
