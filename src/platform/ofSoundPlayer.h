#pragma once

#include <memory>
#include <string>
#include <vector>

// What a sound is to the player's volumes: an effect (the default) or music.
enum class ofSoundGroup { effects, music };

// A sound file loaded into memory, played on the audio device. When the
// machine has no audio device the player falls back to a silent device that
// still keeps time, so `getIsPlaying` behaves the same everywhere.
// Copies share the loaded sound and its channel.
class ofSoundPlayer {
public:
    ofSoundPlayer();

    // A missing or unreadable file prints
    // "ofSoundPlayer: Could not load sound file <path>" and stays silent.
    bool loadSound(const std::string& fileName, bool stream = false);
    void unloadSound();

    void setMultiPlay(bool multi);
    void setVolume(float volume);
    // Plays it again from its start each time it ends, with no gap.
    void setLoop(bool loop);
    // Music plays on a channel of its own, under the music's volume; one
    // music sound at a time.
    void setGroup(ofSoundGroup group);
    // Starts the sound from its beginning; without multi-play a sound still
    // running is cut and restarted.
    void play();
    void stop();

    bool isLoaded() const;
    // True while sounding, and while held by ofSoundSetPaused.
    bool getIsPlaying() const;
    bool getIsPaused() const;
    float getVolume() const;
    // What it sounds at: its own volume times its group's, 0 while muted.
    float getGain() const;
    bool getLoop() const;
    const std::string& getPath() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

// Fades out whatever sounds, then closes the audio device; players loaded
// before stay valid and silent. For the end of the process.
void ofSoundShutdown();

// Holds every sound where it is, and lets them all go on again. Sounds
// started while held play at once.
void ofSoundSetPaused(bool paused);
bool ofSoundGetPaused();

// Silences every sound, playing or still to come, and gives the sound back.
// May be called before any sound is loaded (a game started muted).
void ofSoundSetMuted(bool muted);
// What the device does: true when every channel is silent.
bool ofSoundGetMuted();

// The volume of every sound of a group, 0 to 1 (1 at first), playing or to
// come. Muting silences both groups whatever their volumes.
void ofSoundSetGroupVolume(ofSoundGroup group, float volume);
float ofSoundGetGroupVolume(ofSoundGroup group);

// Starts decoding these sound files (paths as loadSound takes them) on a
// second thread, so that a later loadSound of each finds its samples ready.
// A sound file is decoded once per run either way; loading behaves exactly
// as without the hint, messages included, and only waits less. The browser
// decodes at load.
void ofPrefetchSounds(const std::vector<std::string>& fileNames);

// Kept for the kit's frame loop; the mixer runs on its own.
void ofSoundUpdate();

// Before the first sound loads: never open an audio device, so every sound
// stays silent and unloaded without a message. For tools that play the game
// unheard (the autopilot plays thousands of copies of it).
void ofSoundDisableDevice();

// When enabled, every play() call is logged in order (file name as passed),
// so headless tests can check which sounds a frame triggered. Off by default
// so a long game does not collect names; cleared by the caller.
void ofSetSoundPlayLogging(bool enabled);
std::vector<std::string>& ofSoundPlayLog();

// Name of the audio driver in use ("dummy" when no device answered), or
// empty before the first sound is loaded.
std::string ofSoundDriverName();
