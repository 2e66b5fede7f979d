// Feeds arbitrary bytes to the level loader as the file "Levels//fuzz.xml"
// in a private data folder that also holds a valid tutorial level, so input
// that is not well-formed runs the fallback as well.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// What the loader promises whatever the file held.
template <class List>
void checkStored(const List& objects, int kinds) {
    // A kind runs from 0 to kinds - 1: with kinds at 3, a kind of 2 passes and 3 aborts. An empty
    // list passes.
    for (const auto& object : objects) {
        if (object.kind < 0 || object.kind >= kinds || object.width <= 0 || object.height <= 0) std::abort();
    }
}

// Runs the geometry calls for crashes and sanitizer reports alone, since no result is checked. It
// changes the objects, so it is given the copy's lists.
template <class List>
void exercise(List& objects) {
    for (auto& object : objects) {
        object.scale(1.5);
        object.rotate(object.rotation);
        object.moveBy(object.getWidth(), object.getHeight());
        // The position goes in as a size, so setSize also meets values that nothing here keeps
        // positive.
        object.setSize(object.getPosition());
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
        // Truncating keeps the tail of a longer earlier input out of this one. The inner scope
        // closes the file, flushing it before the loader opens it.
        std::ofstream file(dataRoot + "/Levels/fuzz.xml", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Brinmoor::LevelData level("fuzz.xml");
    checkStored(level.checkpoints, 3);
    checkStored(level.obstacles, 7);
    checkStored(level.backgroundObjects, 10);
    if (!level.title.empty() && !Brinmoor::LevelData::isPlainFolderName(level.title)) std::abort();

    // Copies once into a new object and once over a filled one, so both the constructor and the
    // assignment run.
    Brinmoor::LevelData copy(level);
    copy = level;
    if (copy.isPlayable() != level.isPlayable()) std::abort();
    exercise(copy.checkpoints);
    exercise(copy.obstacles);
    exercise(copy.backgroundObjects);
    return 0;
}
