#include "platform/ofSoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <map>
#include <mutex>

#include "platform/ofUtils.h"

namespace {
bool audioTried = false;
bool playLogging = false;
bool audioOpen = false;
bool deviceDisabled = false;
bool mutedWanted = false;
bool pausedWanted = false;
float effectsVolume = 1.0f;
float musicVolume = 1.0f;
// Music decoded into memory has a channel to itself, so its group's volume
// is that channel's. Streamed music plays on the mixer's one music stream.
constexpr int musicChannel = 0;
constexpr int channelCount = 32;
// The stream playing, if any, and its own volume.
Mix_Music* streamPlaying = nullptr;
float streamVolume = 1.0f;

void applyStreamVolume() {
    const float gain = mutedWanted ? 0.0f : streamVolume * musicVolume;
    Mix_VolumeMusic(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

// Channel volumes, not the sounds' own: those keep their settings, and
// every sound plays on one of these channels.
void applyChannelVolumes() {
    if (!audioOpen) return;
    applyStreamVolume();
    if (mutedWanted) {
        Mix_Volume(-1, 0);
        return;
    }
    const int effects = static_cast<int>(std::lround(effectsVolume * MIX_MAX_VOLUME));
    for (int channel = 0; channel < channelCount; ++channel)
        if (channel != musicChannel) Mix_Volume(channel, effects);
    Mix_Volume(musicChannel, static_cast<int>(std::lround(musicVolume * MIX_MAX_VOLUME)));
}

bool openMixer() {
    // 44.1 kHz stereo with a short buffer keeps menu ticks responsive.
    return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
}

bool ensureAudio() {
    if (audioTried) return audioOpen;
    audioTried = true;
    if (deviceDisabled) return false;
    // SDL would otherwise turn SIGINT and SIGTERM into events that nobody
    // reads, and Ctrl-C would no longer end the game.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openMixer()) {
        audioOpen = true;
    } else {
        // No sound card (servers, CI): a silent device that still keeps time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        audioOpen = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openMixer();
    }
    if (audioOpen) {
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        Mix_AllocateChannels(channelCount);
        Mix_ReserveChannels(1);
        applyChannelVolumes();
    } else {
        std::cout << "ofSoundPlayer: no audio device, sounds are off" << std::endl;
    }
    return audioOpen;
}
}  // namespace

namespace {
// Sounds decoded once for the whole run, by full path, and on a second
// thread when asked for ahead: decoding a compressed sound costs a frame or
// several, and a level brings the same few sounds back each time it starts.
// Each player plays the shared samples through a chunk of its own, so it
// keeps a volume of its own. Deliberately never destroyed: channels may
// still be playing while the process ends.
struct Decoded {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, Mix_Chunk*> samples;  // null: unreadable, told at its next load
    std::deque<std::string> waiting;
    std::string decoding;  // empty when idle
    bool workerRunning = false;
};

Decoded& decoded() {
    static auto* d = new Decoded();
    return *d;
}

void decodeWaiting() {
    Decoded& d = decoded();
    std::unique_lock<std::mutex> lock(d.mutex);
    while (!d.waiting.empty()) {
        const std::string path = d.waiting.front();
        d.waiting.pop_front();
        d.decoding = path;
        lock.unlock();
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        lock.lock();
        d.samples[path] = chunk;
        d.decoding.clear();
        d.changed.notify_all();
    }
    d.workerRunning = false;
    d.changed.notify_all();
}

// The file's samples, decoded now unless they are already or are being
// decoded; null when the file cannot be read, which is tried again next time.
Mix_Chunk* samplesOf(const std::string& path) {
    Decoded& d = decoded();
    std::unique_lock<std::mutex> lock(d.mutex);
    d.changed.wait(lock, [&] { return d.decoding != path; });
    const auto known = d.samples.find(path);
    if (known != d.samples.end()) {
        Mix_Chunk* chunk = known->second;
        if (chunk == nullptr) d.samples.erase(known);
        return chunk;
    }
    const auto queued = std::find(d.waiting.begin(), d.waiting.end(), path);
    if (queued != d.waiting.end()) d.waiting.erase(queued);
    lock.unlock();
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    lock.lock();
    if (chunk != nullptr) d.samples[path] = chunk;
    return chunk;
}

// Before the device closes: nothing may be decoding into it then.
void finishDecoding() {
    Decoded& d = decoded();
    std::unique_lock<std::mutex> lock(d.mutex);
    d.waiting.clear();
    d.changed.wait(lock, [&] { return !d.workerRunning; });
}
}  // namespace

struct ofSoundPlayer::State {
    ~State() {
        if (chunk) {
            if (audioOpen && channel >= 0 && Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
            Mix_FreeChunk(chunk);
        }
        if (stream) {
            if (streamPlaying == stream) streamPlaying = nullptr;
            Mix_FreeMusic(stream);
        }
    }
    bool loaded() const { return chunk != nullptr || stream != nullptr; }
    std::string path;
    Mix_Chunk* chunk = nullptr;
    // A long sound read from its file as it plays, never held decoded.
    Mix_Music* stream = nullptr;
    int channel = -1;
    bool multiPlay = false;
    bool loop = false;
    ofSoundGroup group = ofSoundGroup::effects;
    float volume = 1.0f;
};

ofSoundPlayer::ofSoundPlayer() : state(std::make_shared<State>()) {}

// A streamed sound is for music: a loop of a minute decoded whole would hold
// some 12 MB for as long as the game runs.
bool ofSoundPlayer::loadSound(const std::string& fileName, bool stream) {
    state = std::make_shared<State>();
    state->path = fileName;
    if (ensureAudio()) {
        if (stream) {
            state->stream = Mix_LoadMUS(ofToDataPath(fileName).c_str());
        } else if (const Mix_Chunk* samples = samplesOf(ofToDataPath(fileName))) {
            state->chunk = Mix_QuickLoad_RAW(samples->abuf, samples->alen);
        }
    }
    if (!state->loaded() && !deviceDisabled) {
        std::cout << "ofSoundPlayer: Could not load sound file " << fileName << std::endl;
    }
    return state->loaded();
}

void ofSoundPlayer::unloadSound() {
    state = std::make_shared<State>();
}

void ofSoundPlayer::setMultiPlay(bool multi) {
    state->multiPlay = multi;
}

void ofSoundPlayer::setVolume(float volume) {
    state->volume = std::clamp(volume, 0.0f, 1.0f);
    if (state->chunk) Mix_VolumeChunk(state->chunk, static_cast<int>(state->volume * MIX_MAX_VOLUME));
    if (state->stream && streamPlaying == state->stream) {
        streamVolume = state->volume;
        applyStreamVolume();
    }
}

void ofSoundPlayer::setLoop(bool loop) {
    state->loop = loop;
}

void ofSoundPlayer::setGroup(ofSoundGroup group) {
    state->group = group;
}

void ofSoundPlayer::play() {
    if (playLogging) ofSoundPlayLog().push_back(state->path);
    if (!state->loaded() || !audioOpen) return;
    // One music at a time, whichever way it plays.
    if (state->stream || state->group == ofSoundGroup::music) {
        Mix_HaltChannel(musicChannel);
        Mix_HaltMusic();
        streamPlaying = nullptr;
    }
    if (state->stream) {
        streamVolume = state->volume;
        applyStreamVolume();
        if (Mix_PlayMusic(state->stream, state->loop ? -1 : 1) == 0) {
            streamPlaying = state->stream;
            // Held with the rest when started under the pause.
            if (pausedWanted) Mix_PauseMusic();
        }
        return;
    }
    if (!state->multiPlay && getIsPlaying()) Mix_HaltChannel(state->channel);
    const bool music = state->group == ofSoundGroup::music;
    state->channel = Mix_PlayChannel(music ? musicChannel : -1, state->chunk, state->loop ? -1 : 0);
}

void ofSoundPlayer::stop() {
    if (!getIsPlaying()) return;
    if (state->stream) {
        Mix_HaltMusic();
        streamPlaying = nullptr;
    } else {
        Mix_HaltChannel(state->channel);
    }
}

bool ofSoundPlayer::getIsPaused() const {
    if (!getIsPlaying()) return false;
    return state->stream ? Mix_PausedMusic() != 0 : Mix_Paused(state->channel) != 0;
}

bool ofSoundPlayer::isLoaded() const {
    return state->loaded();
}

bool ofSoundPlayer::getIsPlaying() const {
    if (!audioOpen) return false;
    if (state->stream) return streamPlaying == state->stream && Mix_PlayingMusic() != 0;
    return state->chunk && state->channel >= 0 && Mix_Playing(state->channel) &&
           Mix_GetChunk(state->channel) == state->chunk;
}

float ofSoundPlayer::getVolume() const {
    return state->volume;
}

float ofSoundPlayer::getGain() const {
    if (mutedWanted) return 0;
    return state->volume * ofSoundGetGroupVolume(state->group);
}

bool ofSoundPlayer::getLoop() const {
    return state->loop;
}

void ofSoundSetGroupVolume(ofSoundGroup group, float volume) {
    (group == ofSoundGroup::music ? musicVolume : effectsVolume) = std::clamp(volume, 0.0f, 1.0f);
    applyChannelVolumes();
}

float ofSoundGetGroupVolume(ofSoundGroup group) {
    return group == ofSoundGroup::music ? musicVolume : effectsVolume;
}

const std::string& ofSoundPlayer::getPath() const {
    return state->path;
}

void ofSoundSetPaused(bool paused) {
    pausedWanted = paused;
    if (!audioOpen) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

bool ofSoundGetPaused() {
    return pausedWanted;
}

void ofSoundSetMuted(bool muted) {
    mutedWanted = muted;
    applyChannelVolumes();
}

// What was asked: with both volumes at 0 every channel is silent, yet the
// sound is not off.
bool ofSoundGetMuted() {
    return mutedWanted;
}

void ofSoundUpdate() {}

void ofPrefetchSounds(const std::vector<std::string>& fileNames) {
    if (!ensureAudio()) return;
    Decoded& d = decoded();
    std::lock_guard<std::mutex> lock(d.mutex);
    for (const std::string& name : fileNames) {
        const std::string path = ofToDataPath(name);
        if (d.samples.count(path) != 0 || d.decoding == path ||
            std::find(d.waiting.begin(), d.waiting.end(), path) != d.waiting.end())
            continue;
        d.waiting.push_back(path);
    }
    if (!d.workerRunning && !d.waiting.empty()) {
        // An SDL thread, not a bare one: SDL keeps per-thread state (the
        // error text a failed load leaves) that only its own threads free
        // when they end. Where no thread can be made, loads decode on demand.
        SDL_Thread* worker = SDL_CreateThread(
            [](void*) {
                decodeWaiting();
                return 0;
            },
            "sound decoding", nullptr);
        if (worker != nullptr) {
            d.workerRunning = true;
            SDL_DetachThread(worker);
        }
    }
}

void ofSoundShutdown() {
    if (!audioOpen) return;
    finishDecoding();
    // A short fade: cutting a sound mid-wave clicks.
    constexpr int fadeMs = 40;
    const bool fading = Mix_FadeOutChannel(-1, fadeMs) > 0;
    if ((Mix_FadeOutMusic(fadeMs) != 0) || fading) SDL_Delay(fadeMs + 10);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    streamPlaying = nullptr;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioOpen = false;
}

void ofSoundDisableDevice() {
    if (audioTried) return;
    deviceDisabled = true;
}

void ofSetSoundPlayLogging(bool enabled) {
    playLogging = enabled;
}

std::vector<std::string>& ofSoundPlayLog() {
    static std::vector<std::string> log;
    return log;
}

std::string ofSoundDriverName() {
    if (!audioOpen) return {};
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}
