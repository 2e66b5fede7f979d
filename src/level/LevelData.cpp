#include "level/LevelData.h"

#include <cfloat>
#include <iostream>
#include <utility>

#include "platform/ofxXmlSettings.h"

namespace Brinmoor {

namespace {

// The kinds each list of the file admits.
using K = ObjectKind;
const ObjectKind checkpointKinds[] = {K::icecube, K::northpole, K::northpole2};
const ObjectKind obstacleKinds[] = {K::smoke, K::fire, K::shovel, K::heater, K::snowtree, K::tree, K::star};
const ObjectKind backgroundKinds[] = {K::kid1c, K::kid2,     K::kid3,      K::kid4,       K::cabin,
                                      K::tree,  K::snowtree, K::northpole, K::northpole2, K::fan};

// The kind a TYPE names when the list admits it, else none.
template <std::size_t N>
ObjectKind kindOf(const std::string& type, const ObjectKind (&admitted)[N]) {
    const ObjectKind kind = kindNamed(type);
    for (const ObjectKind k : admitted)
        if (k == kind) return kind;
    return ObjectKind::none;
}

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

// Hand-formatted files put line breaks around a value.
std::string trimmed(const std::string& text) {
    const char* const blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::uint32_t readSize(const ofxXmlSettings& xml, const std::string& tag) {
    const int value = xml.getValue(tag, 0);
    return value < 0 ? 0u : static_cast<std::uint32_t>(value);
}

// Rotation is stored in single precision; a decimal beyond its range would
// make the conversion undefined, so it stops at the largest float.
float readRotation(const ofxXmlSettings& xml) {
    const double value = xml.getValue("ZROT", 0.0);
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

// What every object element holds. False rejects the element: a TYPE that is
// empty or not one of the list's names, or a size that is not positive.
template <std::size_t N>
bool readObject(const ofxXmlSettings& xml, const ObjectKind (&kinds)[N], ObjectKind& kind, IntPair& position,
                IntPair& size) {
    kind = kindOf(xml.getValue("TYPE", ""), kinds);
    if (kind == ObjectKind::none) return false;
    position = {xml.getValue("X", 0), xml.getValue("Y", 0)};
    size = {xml.getValue("WIDTH", 0), xml.getValue("HEIGHT", 0)};
    return size.first > 0 && size.second > 0;
}

// Visits the elements named `tag` from the last to the first, so the lists
// come out in reverse file order; a rejected element does not stop the rest.
template <class ReadOne>
bool forEachFromLast(ofxXmlSettings& xml, const char* tag, ReadOne readOne) {
    bool result = true;
    for (int i = xml.getNumTags(tag) - 1; i >= 0; --i) {
        if (!xml.pushTag(tag, i)) continue;
        if (!readOne()) result = false;
        xml.popTag();
    }
    return result;
}

void say(const char* line) {
    std::cout << line << std::endl;
}

}  // namespace

LevelData::LevelData(const std::string& name) : fileName(name) {
    loadLevel("Levels//" + name);
}

void LevelData::clearLevel() {
    obstacles.clear();
    backgroundObjects.clear();
    checkpoints.clear();
    hints.clear();
    title.clear();
    levelWidth = levelHeight = tileWidth = tileHeight = snowflakeWidth = snowflakeHeight = 0;
    snowflakeVelocityX = snowflakeVelocityY = startX = startY = endX = endY = 0;
}

void LevelData::loadLevel(const std::string& path) {
    clearLevel();
    ofxXmlSettings xml;
    if (!xml.loadFile(path) && !xml.loadFile("Levels//tutorial.xml")) return;
    const int levels = xml.getNumTags("LEVEL");
    if (levels < 1) return;
    xml.pushTag("LEVEL", levels - 1);

    title = xml.getValue("TITLE", "");
    if (!isBlank(title) && !isPlainFolderName(title)) {
        // Tile pictures are looked up in a folder named after the title.
        title.clear();
        say("Level title is not a plain folder name...aborting level loading");
        return;
    }
    levelWidth = readSize(xml, "WIDTH");
    levelHeight = readSize(xml, "HEIGHT");
    tileWidth = readSize(xml, "TILES:WIDTH");
    tileHeight = readSize(xml, "TILES:HEIGHT");
    snowflakeWidth = readSize(xml, "SNOWFLAKE:WIDTH");
    snowflakeHeight = readSize(xml, "SNOWFLAKE:HEIGHT");
    if (snowflakeWidth == 0 || snowflakeHeight == 0) {
        say("Either Snowflake width or height is not valid...aborting level loading");
        return;
    }
    snowflakeVelocityY = xml.getValue("SNOWFLAKE:VELOCITY_Y", 0);
    snowflakeVelocityX = xml.getValue("SNOWFLAKE:VELOCITY_X", 0);

    if (isBlank(title)) say("Level title missing");
    if (levelWidth == 0 || levelHeight == 0 || tileWidth == 0 || tileHeight == 0) {
        say("Some info in {levelWidth, levelHeight, tileWidth, tileHeight} is missing...aborting level "
            "loading");
        return;
    }
    if (!loadStartEndPoints(xml)) {
        say("Some info in {start point pos, end point pos} is missing...aborting level loading");
        return;
    }
    if (!loadCheckpoints(xml)) {
        say("Something went wrong in loading checkpoint info...going on anyway");
        return;
    }
    if (!loadObstacles(xml)) {
        say("Something went wrong in loading obstacles info...going on anyway");
        return;
    }
    if (!loadBackgroundObjects(xml)) {
        say("Something went wrong in loading background object info...going on anyway");
        return;
    }
    if (!loadHints(xml)) say("Something went wrong in loading hint info...going on anyway");
}

bool LevelData::loadStartEndPoints(const ofxXmlSettings& xml) {
    startX = xml.getValue("STARTPOINT:X", 0);
    startY = xml.getValue("STARTPOINT:Y", 0);
    endX = xml.getValue("ENDPOINT:X", 0);
    endY = xml.getValue("ENDPOINT:Y", 0);
    return startX != 0 || startY != 0 || endX != 0 || endY != 0;
}

bool LevelData::loadCheckpoints(ofxXmlSettings& xml) {
    return forEachFromLast(xml, "CHECKPOINT", [this, &xml] {
        ObjectKind kind = ObjectKind::none;
        IntPair position, size;
        if (!readObject(xml, checkpointKinds, kind, position, size)) return false;
        const bool restore = xml.getValue("ISRESTOREPOINT", "") == "true";
        checkpoints.emplace_back(kind, position, size, readRotation(xml), restore);
        return true;
    });
}

bool LevelData::loadObstacles(ofxXmlSettings& xml) {
    return forEachFromLast(xml, "OBSTACLE", [this, &xml] {
        ObjectKind kind = ObjectKind::none;
        IntPair position, size;
        if (!readObject(xml, obstacleKinds, kind, position, size)) return false;
        obstacles.emplace_back(kind, position, size, readRotation(xml));
        return true;
    });
}

bool LevelData::loadBackgroundObjects(ofxXmlSettings& xml) {
    return forEachFromLast(xml, "BACKGROUNDOBJECT", [this, &xml] {
        ObjectKind kind = ObjectKind::none;
        IntPair position, size;
        if (!readObject(xml, backgroundKinds, kind, position, size)) return false;
        BackgroundObject object(kind, position, size, readRotation(xml));
        object.setAlpha(xml.getValue("ALPHA", 255));
        backgroundObjects.push_back(object);
        return true;
    });
}

// A hint needs words and an area; a picture, when named, must be a plain file
// name, since it is looked up in the Textures folder.
bool LevelData::loadHints(ofxXmlSettings& xml) {
    bool result = true;
    const int count = xml.getNumTags("HINT");
    for (int i = 0; i < count; ++i) {
        if (!xml.pushTag("HINT", i)) continue;
        LevelHint hint;
        hint.text = trimmed(xml.getValue("TEXT", ""));
        hint.picture = trimmed(xml.getValue("PICTURE", ""));
        hint.position = {xml.getValue("X", 0), xml.getValue("Y", 0)};
        hint.size = {xml.getValue("WIDTH", 0), xml.getValue("HEIGHT", 0)};
        xml.popTag();
        const bool pictureOk = hint.picture.empty() || isPlainFolderName(hint.picture);
        if (hint.text.empty() || hint.size.first <= 0 || hint.size.second <= 0 || !pictureOk) {
            result = false;
            continue;
        }
        hints.push_back(std::move(hint));
    }
    return result;
}

bool LevelData::isPlayable() const {
    const bool sizes = levelWidth != 0 && levelHeight != 0 && tileWidth != 0 && tileHeight != 0 &&
                       snowflakeWidth != 0 && snowflakeHeight != 0;
    // Bounds far beyond any real level keep the tile grid and the pictures
    // made from these sizes within memory.
    const bool bounded = levelWidth <= maxLevelSide && levelHeight <= maxLevelSide &&
                         tileWidth <= maxPictureSide && tileHeight <= maxPictureSide &&
                         snowflakeWidth <= maxPictureSide && snowflakeHeight <= maxPictureSide;
    const bool startEnd = startX != 0 || startY != 0 || endX != 0 || endY != 0;
    return sizes && bounded && startEnd && (title.empty() || isPlainFolderName(title));
}

bool LevelData::isPlainFolderName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Separators would leave the data folder; control characters would break
    // the one-line messages that name tile files.
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace Brinmoor
