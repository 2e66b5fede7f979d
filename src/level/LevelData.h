#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/BackgroundObject.h"
#include "level/Checkpoint.h"
#include "level/IntPair.h"
#include "level/Obstacle.h"

class ofxXmlSettings;

namespace Brinmoor {

// A line of advice for one area of a level, shown while the snowflake is in
// it; optionally with a picture from the Textures folder.
struct LevelHint {
    std::string text;
    std::string picture;  // a file name, or empty for text alone
    IntPair position;
    IntPair size;
};

// One level file read into numbers, a title and three object lists. Reading
// never fails loudly: problems print one line each and leave whatever was
// read so far; isPlayable tells whether enough was read to run the level.
//
// Each object list holds its objects in the reverse of their order in the
// file; hints, which the first level does not have, keep the file's order.
// Sizes are unsigned: a negative size in the file reads as 0, that is, as
// missing. Other numbers beyond the 32-bit range are clamped. The file is
// read with a settings reader of the load's own, so a level holds only what
// was read from it, not the document.
class LevelData {
public:
    LevelData() = default;
    // Reads "Levels//" + name from the data folder, or the tutorial level
    // when that file is missing or not well-formed XML.
    explicit LevelData(const std::string& name);

    void loadLevel(const std::string& path);

    // True when every size, the title and the start/end block were read
    // well enough to build tiles and bodies from them, and the sizes are
    // within maxLevelSide (level) and maxPictureSide (tiles, snowflake).
    bool isPlayable() const;

    // The title names the level's tile folder, so it must stay inside the
    // data folder: no separators, no NUL, not "." or "..".
    static bool isPlainFolderName(const std::string& name);

    static constexpr std::uint32_t maxLevelSide = 65536;
    static constexpr std::uint32_t maxPictureSide = 4096;

    std::vector<Obstacle> obstacles;
    std::vector<BackgroundObject> backgroundObjects;
    std::vector<Checkpoint> checkpoints;
    std::vector<LevelHint> hints;
    // The name given to the constructor ("level1.xml"), kept even when the
    // tutorial level stood in for that file.
    std::string fileName;
    std::string title;
    std::uint32_t levelWidth = 0;
    std::uint32_t levelHeight = 0;
    std::uint32_t tileWidth = 0;
    std::uint32_t tileHeight = 0;
    std::uint32_t snowflakeWidth = 0;
    std::uint32_t snowflakeHeight = 0;
    std::int32_t snowflakeVelocityX = 0;
    std::int32_t snowflakeVelocityY = 0;
    std::int32_t startX = 0;
    std::int32_t startY = 0;
    std::int32_t endX = 0;
    std::int32_t endY = 0;

private:
    void clearLevel();
    // Steps of loadLevel, run with `xml` standing in the LEVEL element. Each
    // gives false when its block is missing or an element in it was rejected.
    bool loadStartEndPoints(const ofxXmlSettings& xml);
    bool loadCheckpoints(ofxXmlSettings& xml);
    bool loadObstacles(ofxXmlSettings& xml);
    bool loadBackgroundObjects(ofxXmlSettings& xml);
    bool loadHints(ofxXmlSettings& xml);
};

}  // namespace Brinmoor
