/*
 * Keeps the ordered list of journey levels and answers questions about it: a level's par, its
 * title, the level that follows it, and the medals won. Titles are not stored here; journeyTitle
 * opens the level file on each call, so the medal count, the next folder and a lookup by title all
 * touch the disk. An unreadable or missing file gives an empty or zero result, never an exception
 * of this code's own.
 */
#include "level/Journey.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "core/BestScores.h"
#include "core/Medal.h"
#include "core/Translations.h"
#include "level/LevelData.h"
#include "platform/ofUtils.h"
#include "platform/ofxXmlSettings.h"

namespace Brinmoor {

const std::vector<JourneyLevel>& journeyLevels() {
    // Built on the first call and kept until exit, so the returned reference stays valid. The
    // order matters to nextJourneyFolder.
    static const std::vector<JourneyLevel> levels = {
        {"level1.xml", "Levels//previews//level1.png"}, {"level2.xml", "Levels//previews//level2.png"},
        {"level3.xml", "Levels//previews//level3.png"}, {"level4.xml", "Levels//previews//level4.png"},
        {"level5.xml", "Levels//previews//level5.png"},
    };
    return levels;
}

Par parseParLines(const std::string& text, const std::string& levelFile, std::string& why) {
    Par par;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and # lines are skipped, so the number in `why` matches the line in
        // the file.
        number += 1;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string file;
        long long score = -1;
        long long frames = -1;
        std::string rest;
        // Exactly three fields pass: "level1.xml 500" fails on the missing frames, and "level1.xml
        // 500 900 x" because a fourth field can be read. The upper bound keeps both numbers within
        // int for the casts below.
        if (!(fields >> file >> score >> frames) || (fields >> rest) || score < 0 || frames < 0 ||
            score > 1000000000 || frames > 1000000000) {
            // A later bad line overwrites this, so the caller hears of the last one only.
            why = "line " + std::to_string(number) + " is not \"<level file> <score> <play frames>\"";
            continue;
        }
        if (file == levelFile) par = {static_cast<int>(score), static_cast<int>(frames)};
    }
    return par;
}

Par journeyPar(const std::string& levelFile) {
    // Far more than five levels' lines; a larger file is not ours.
    constexpr std::size_t longest = std::size_t{64} * 1024;
    std::ifstream in(ofToDataPath(parFile), std::ios::binary);
    if (!in) return {};
    // One byte more than allowed: a file of exactly 65536 bytes passes, while a longer one fills
    // all 65537 and is refused.
    std::string text(longest + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer leaves the stream in a failed state, so the byte count is
    // what tells how much arrived.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > longest) {
        std::cout << "Par: " << parFile << " is too large: no par for any level" << std::endl;
        return {};
    }
    std::string why;
    const Par par = parseParLines(text, levelFile, why);
    if (!why.empty()) std::cout << "Par: " << parFile << ": " << why << ", so it is passed over" << std::endl;
    return par;
}

std::string medalCountLine(BestScores& bests) {
    // Indexed by the numeric value of Medal.
    int counts[5] = {0, 0, 0, 0, 0};
    for (const JourneyLevel& level : journeyLevels()) {
        const std::string title = journeyTitle(level);
        if (title.empty()) continue;
        const std::optional<int> rank = bests.bestMedal(title);
        if (rank) counts[static_cast<int>(medalOfRank(*rank))] += 1;
    }
    std::string line;
    for (const Medal medal : {Medal::aboveGold, Medal::gold, Medal::silver, Medal::bronze}) {
        const int count = counts[static_cast<int>(medal)];
        if (count == 0) continue;
        const std::string counted = fillIn(medalCount(medal, count), {std::to_string(count)});
        // The first medal opens the sentence and each later one wraps the line so far: "Medals: 1
        // gold" becomes "Medals: 1 gold, 2 silver". Whole patterns let a translation change the
        // order or the separator.
        line += line.empty() ? fillIn(_("Medals: %s"), {counted}) : fillIn(_("%1$s, %2$s"), {line, counted});
    }
    return line;
}

std::string nextJourneyFolder(const std::string& levelFile) {
    const std::vector<JourneyLevel>& levels = journeyLevels();
    // Stops one short of the end, so levels[i + 1] exists and level5.xml falls through to the
    // empty result.
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        if (levelFile != levels[i].file) continue;
        const std::string title = journeyTitle(levels[i + 1]);
        return title.empty() ? std::string() : "Levels/" + title;
    }
    return "";
}

// Only the title is wanted, so the rest of the file is not turned into objects.
std::string journeyTitle(const JourneyLevel& level) {
    ofxXmlSettings file;
    if (!file.loadFile(std::string("Levels//") + level.file)) return "";
    if (file.getNumTags("LEVEL") < 1) return "";
    // The last LEVEL element counts, as in LevelData::loadLevel, so both read the same title.
    file.pushTag("LEVEL", file.getNumTags("LEVEL") - 1);
    const std::string title = file.getValue("TITLE", "");
    return LevelData::isPlainFolderName(title) ? title : "";
}

std::string findLevelFile(const std::string& name) {
    if (name.empty()) return "";
    // File names are compared first because that needs no reading; titles cost a file load each.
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
