#include "level/Journey.h"

#include <fstream>

#include "level/LevelData.h"
#include "platform/ofxXmlSettings.h"
#include "platform/ofUtils.h"

namespace Brinmoor {

const std::vector<JourneyLevel>& journeyLevels() {
    // Par scores from the autopilot's recorded runs (tests/replays/).
    static const std::vector<JourneyLevel> levels = {
        {"level1.xml", "Levels//previews//level1.png", 3900},
        {"level2.xml", "Levels//previews//level2.png", 1900},
        {"level3.xml", "Levels//previews//level3.png", 0},
        {"level4.xml", "Levels//previews//level4.png", 1200},
        {"level5.xml", "Levels//previews//level5.png", 1800},
    };
    return levels;
}

// Only the title is wanted, so the rest of the file is not turned into objects.
std::string journeyTitle(const JourneyLevel& level) {
    ofxXmlSettings file;
    if (!file.loadFile(std::string("Levels//") + level.file)) return "";
    if (file.getNumTags("LEVEL") < 1) return "";
    file.pushTag("LEVEL", file.getNumTags("LEVEL") - 1);
    const std::string title = file.getValue("TITLE", "");
    return LevelData::isPlainFolderName(title) ? title : "";
}

std::string findLevelFile(const std::string& name) {
    if (name.empty()) return "";
    for (const JourneyLevel& level : journeyLevels())
        if (name == level.file) return name;
    for (const JourneyLevel& level : journeyLevels())
        if (name == journeyTitle(level)) return level.file;
    // The name must stay inside the Levels folder, as a title must.
    if (!LevelData::isPlainFolderName(name) || name.size() < 5 || name.substr(name.size() - 4) != ".xml")
        return "";
    std::ifstream file(ofToDataPath("Levels//" + name));
    return file ? name : "";
}

}  // namespace Brinmoor
