#pragma once

#include <string>
#include <vector>

#include "core/Controls.h"

namespace Brinmoor {

// What the player chose on the Options screen, kept in one file ("settings")
// in their folder beside the best scores, replaced whole the same safe way.
// The file is text, a setting a line ("effects 80", "key pause X"); a line
// of a newer game's that this one does not know is kept as it was and
// written back. A damaged file (a known setting with a value out of its
// range, a line that is no setting, a key given twice) is said in one line
// and every setting is as it was first; nothing else in the folder is
// touched, and the next change replaces the file.
class Settings {
public:
    static constexpr const char* fileName = "settings";
    static constexpr std::size_t longestFile = std::size_t{16} * 1024;
    static constexpr int volumeStep = 10;

    // Per cent, 0 to 100 in steps of 10.
    int effectsVolume = 100;
    int musicVolume = 70;
    // Per cent of the game's pace: 100, 80 or 60.
    int speed = 100;
    // No flashing score, overlays without their fades, no swaying menu.
    bool reduceMotion = false;
    // Per cent: 100 or 150.
    int textSize = 100;
    // Fire, smoke and stars ringed in a clear outline.
    bool outlines = false;
    // The language the game speaks: "" for the one the system (or the
    // browser) asks for, "en" or a code of Translations::shipped(). In the
    // file "language system" or "language de"; a code the game does not
    // ship is said in one line and read as the system's.
    std::string language;
    // The leaderboard the player named: a server's address ("" for none,
    // and then the game asks nothing of the network) and the name their
    // runs go under. In the file "server URL" and "player NAME", each left
    // out while empty; one the leaderboard would refuse is said in one line
    // and read as none. --server and --player stand in for both for a run.
    std::string server;
    std::string player;
    Controls controls;
    // Lines of a newer game's, kept for it.
    std::vector<std::string> unknownLines;

    // Reads the file in `folder` (empty: session only, the defaults).
    void load(const std::string& folder);
    // Writes the file; empty on success, else why not (said in one line too,
    // and the settings stay for the session).
    std::string save() const;
    const std::string& folderPath() const { return folder; }
    std::string filePath() const;

    static std::string format(const Settings& settings);
    // Reads `text` into `settings`; false with `why` ("line 3: ...") on the
    // first damage, leaving `settings` unspecified.
    static bool parse(const std::string& text, Settings& settings, std::string& why);

    // The gains the sound player takes, from the volumes.
    float effectsGain() const { return static_cast<float>(effectsVolume) / 100.0f; }
    float musicGain() const { return static_cast<float>(musicVolume) / 100.0f; }
    float textScale() const { return static_cast<float>(textSize) / 100.0f; }

private:
    std::string folder;
};

}  // namespace Brinmoor
