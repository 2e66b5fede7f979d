// Feeds arbitrary bytes to the level loader as the file "Levels//fuzz.xml"
// in a private data folder that also holds a valid tutorial level, so input
// that is not well-formed runs the fallback as well.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "FuzzDataRoot.h"
#include "level/LevelData.h"
#include "platform/ofUtils.h"

namespace {

std::string dataRoot;

const char* const tutorialLevel =
    "<LEVEL><TITLE>tutorial</TITLE><WIDTH>640</WIDTH><HEIGHT>480</HEIGHT>"
    "<TILES><WIDTH>320</WIDTH><HEIGHT>240</HEIGHT></TILES>"
    "<SNOWFLAKE><WIDTH>32</WIDTH><HEIGHT>32</HEIGHT></SNOWFLAKE>"
    "<STARTPOINT><X>10</X><Y>10</Y></STARTPOINT>"
    "<OBSTACLE><TYPE>fire</TYPE><X>5</X><Y>5</Y><WIDTH>8</WIDTH><HEIGHT>8</HEIGHT></OBSTACLE>"
    "</LEVEL>";

// What the loader promises whatever the file held: every object of a list
// is of a kind the list admits, with a positive size.
template <class List>
void checkStored(const List& objects, std::initializer_list<Brinmoor::ObjectKind> admitted) {
    for (const auto& object : objects) {
        if (std::find(admitted.begin(), admitted.end(), object.kind) == admitted.end()) std::abort();
        if (object.width <= 0 || object.height <= 0) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Has to come first: the paths below and in each run are built from the folder it returns.
    dataRoot = fuzzdata::makeRoot("level");
    std::filesystem::create_directories(dataRoot + "/Levels");
    std::ofstream(dataRoot + "/Levels/tutorial.xml") << tutorialLevel;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(dataRoot + "/Levels/fuzz.xml", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Brinmoor::LevelData level("fuzz.xml");
    using K = Brinmoor::ObjectKind;
    checkStored(level.checkpoints, {K::icecube, K::northpole, K::northpole2});
    checkStored(level.obstacles, {K::smoke, K::fire, K::shovel, K::heater, K::snowtree, K::tree, K::star});
    checkStored(level.backgroundObjects, {K::kid1c, K::kid2, K::kid3, K::kid4, K::cabin, K::tree, K::snowtree,
                                          K::northpole, K::northpole2, K::fan});
    if (!level.title.empty() && !Brinmoor::LevelData::isPlainFolderName(level.title)) std::abort();

    Brinmoor::LevelData copy(level);
    copy = level;
    if (copy.isPlayable() != level.isPlayable()) std::abort();
    if (copy.obstacles.size() != level.obstacles.size()) std::abort();
    return 0;
}
