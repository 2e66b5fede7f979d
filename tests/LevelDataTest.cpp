/*
 * Checks how LevelData reads level files: which values it takes, which objects it rejects, what it
 * prints about a problem and whether the result can be played. Small builders put XML together as
 * strings, each test writes them below Levels/ in a temporary data folder, and constructing a
 * LevelData with a bare file name does the loading. The result is flattened by describe() into one
 * line of text, so a table row can state a whole level as a string and a mismatch in any printed
 * field shows up in the comparison. The builders, describe() and the expected strings share one
 * notation and have to be changed together. Further tests cover copying, very large files and the
 * rule for folder names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TestData.h"
#include "level/LevelData.h"

namespace {

using Brinmoor::GameObject;
using Brinmoor::LevelData;
using Brinmoor::typeName;

// The part of a level that comes before its objects, without the LEVEL element around it, so that
// a row can append objects before passing the whole to level(). A row that is about the title
// passes its own TITLE element, tags included. The twelve numbers all differ, so two fields
// swapped by the loader cannot cancel out in the description.
std::string head(const std::string& title = "<TITLE>Snow</TITLE>") {
    // WIDTH and HEIGHT stand here three times, for the level, the tiles and the snowflake, so the
    // loader has to tell them apart by their parent element. The negative velocity shows that
    // signs survive.
    return title +
           "<WIDTH>800</WIDTH><HEIGHT>600</HEIGHT>"
           "<TILES><WIDTH>100</WIDTH><HEIGHT>50</HEIGHT></TILES>"
           "<SNOWFLAKE><WIDTH>16</WIDTH><HEIGHT>24</HEIGHT>"
           "<VELOCITY_X>3</VELOCITY_X><VELOCITY_Y>-4</VELOCITY_Y></SNOWFLAKE>"
           "<STARTPOINT><X>5</X><Y>6</Y></STARTPOINT><ENDPOINT><X>7</X><Y>8</Y></ENDPOINT>";
}
// What describe() prints for the numbers in head(), from after the title up to the list of
// checkpoints. A change to a number in head() or to the wording in describe() has to be repeated
// here, or nearly every row fails.
const char* const headNumbers = "level=800x600 tile=100x50 flake=16x24 vel=3,-4 start=5,6 end=7,8";

// One placed object as XML. The caller picks the tag, which decides the list it belongs to, and
// the type, which is written as given: an empty string yields an empty TYPE element. Optional
// children such as ZROT, ALPHA or ISRESTOREPOINT go into extra and land just before the end tag.
// An object that lacks TYPE altogether cannot be made here, so the row that needs one spells it
// out.
std::string object(const char* tag, const char* type, int x, int y, int width, int height,
                   const std::string& extra = "") {
    std::ostringstream out;
    out << '<' << tag << "><TYPE>" << type << "</TYPE><X>" << x << "</X><Y>" << y << "</Y><WIDTH>" << width
        << "</WIDTH><HEIGHT>" << height << "</HEIGHT>" << extra << "</" << tag << '>';
    return out.str();
}

// The counterpart of object() for hints, with TEXT in place of TYPE. The text is inserted
// unchanged, so blanks and line breaks around it reach the loader and the rows can show that they
// are trimmed.
std::string hint(const std::string& text, int x, int y, int width, int height,
                 const std::string& extra = "") {
    std::ostringstream out;
    out << "<HINT><TEXT>" << text << "</TEXT><X>" << x << "</X><Y>" << y << "</Y><WIDTH>" << width
        << "</WIDTH><HEIGHT>" << height << "</HEIGHT>" << extra << "</HINT>";
    return out.str();
}

// Wraps one body in its root element. Two results joined together give a file with two LEVEL
// elements, which the row about the last LEVEL relies on.
std::string level(const std::string& body) {
    return "<LEVEL>" + body + "</LEVEL>";
}

// Prints one object with a leading space, so that list entries follow each other without a
// separator of their own. A checkpoint at 10,11 of size 12 by 13 turned by 12.5 becomes "
// icecube@10,11:12x13r12.5".
void describeObject(std::ostream& out, const GameObject& o) {
    // The kind goes back through typeName(), so an expected string names an object with the same
    // word as the TYPE in its XML.
    out << ' ' << typeName(o.kind) << '@' << o.x << ',' << o.y << ':' << o.width << 'x' << o.height;
    // No rotation is left out, which keeps the many unrotated objects short. The stream's default
    // of six significant digits applies, hence 3.40282e+38 in the row with the clamped rotation.
    if (o.rotation != 0) out << 'r' << o.rotation;
}

// Everything a level holds, in one line a table row can spell out.
std::string describe(const LevelData& l) {
    // The lists are printed in the order they are held, because the order is itself under test:
    // checkpoints, obstacles and background objects come out last in the file first, hints in file
    // order.
    std::ostringstream out;
    out << "title=" << l.title << " level=" << l.levelWidth << 'x' << l.levelHeight << " tile=" << l.tileWidth
        << 'x' << l.tileHeight << " flake=" << l.snowflakeWidth << 'x' << l.snowflakeHeight
        << " vel=" << l.snowflakeVelocityX << ',' << l.snowflakeVelocityY << " start=" << l.startX << ','
        << l.startY << " end=" << l.endX << ',' << l.endY << " | C";
    // The mark appears only for a checkpoint whose flag was read as set. In the first row "true"
    // earns it, while "True" and "1" do not.
    for (const auto& c : l.checkpoints) {
        describeObject(out, c);
        if (c.isRestorePoint) out << " restore";
    }
    out << " | O";
    for (const auto& o : l.obstacles) describeObject(out, o);
    out << " | B";
    // Alpha is printed even when the file gives none, so the rows pin the default of 255 as well.
    // A value above that is expected unchanged: 300 in the file reads a300.
    for (const auto& b : l.backgroundObjects) {
        describeObject(out, b);
        out << " a" << b.getAlpha();
    }
    // Only the later levels have hints, so the first level's rows stay as they were.
    if (!l.hints.empty()) {
        // With no hints the whole section is missing, not just empty, so an expected string
        // without " | H" also states that no hint was kept.
        out << " | H";
        for (const auto& h : l.hints) {
            out << " [" << h.text << "]@" << h.position.first << ',' << h.position.second << ':'
                << h.size.first << 'x' << h.size.second;
            // A missing PICTURE and an empty one look the same here: the hint "Last" has an empty
            // element and is expected without a plus sign.
            if (!h.picture.empty()) out << '+' << h.picture;
        }
    }
    // Being playable is separate from having loaded without a message. A level with a rejected
    // obstacle is still expected to be playable, while one clamped to the largest sizes loads
    // silently and is not.
    out << (l.isPlayable() ? " | playable" : " | unplayable");
    return out.str();
}

// The description of a level that took nothing from any file. It serves for unreadable files, for
// titles that make the level invalid and for a default-constructed LevelData, so all of these have
// to agree in every printed field.
const char* const nothingRead =
    "title= level=0x0 tile=0x0 flake=0x0 vel=0,0 start=0,0 end=0,0 | C | O | B | unplayable";

// One row of the loader table: the files to write, what the load must print and what it must leave
// in the LevelData.
struct Case {
    // Added to a failed expectation to tell which row it came from, as all rows run inside one
    // test.
    const char* name;
    // File name and content. The test always asks for level1.xml; tutorial.xml matters only when
    // that one is absent or not well-formed. An empty list leaves the folder without either.
    std::vector<std::pair<std::string, std::string>> files;  // below Levels/
    // Everything the load writes to standard output, compared exactly and with the closing line
    // break. An empty string demands silence, which is how falling back to the tutorial is
    // expected to go.
    std::string output;
    std::string expected;
};

// The rows are built by a function because they are joined from the builders above at run time. A
// rejected checkpoint, obstacle or background object keeps the valid ones of its own list but
// leaves the lists after it unread, in the order checkpoints, obstacles, background objects,
// hints. So an unknown checkpoint type costs a valid fire obstacle in the same file. A rejected
// hint costs only itself.
std::vector<Case> loaderCases() {
    // The start of the expected text for rows that use head() with its default title; rows with
    // another title join their own prefix to headNumbers.
    const std::string snow = std::string("title=Snow ") + headNumbers;
    // Integers follow C notation and end at the first character that does not fit: 010 is 8, 0x40
    // is 64, 12abc is 12 and -0x10 is -16. Values beyond 32 bits stop at the limit, so 99999999999
    // becomes 2147483647. A negative level size becomes 0 and then counts as missing. An aborted
    // load keeps what it had read up to that point, except after a title that is no plain folder
    // name, where nothing is kept.
    return {
        {"a full level, every list reversed, kinds mixed in the file",
         {{"level1.xml",
           level(head() + object("OBSTACLE", "smoke", 1, 2, 3, 4) +
                 object("CHECKPOINT", "icecube", 10, 11, 12, 13,
                        "<ISRESTOREPOINT>true</ISRESTOREPOINT><ZROT>12.5</ZROT>") +
                 object("OBSTACLE", "fire", -5, -6, 7, 8) +
                 object("CHECKPOINT", "northpole2", 20, 21, 22, 23, "<ISRESTOREPOINT>True</ISRESTOREPOINT>") +
                 object("CHECKPOINT", "northpole", 30, 31, 32, 33, "<ISRESTOREPOINT>1</ISRESTOREPOINT>") +
                 object("OBSTACLE", "star", 9, 9, 9, 9, "<ZROT> -45.25x</ZROT>") +
                 object("BACKGROUNDOBJECT", "fan", 0, 0, 5, 5, "<ALPHA>100</ALPHA>") +
                 object("BACKGROUNDOBJECT", "kid1c", 1, 1, 6, 6) +
                 object("BACKGROUNDOBJECT", "cabin", 2, 2, 7, 7, "<ALPHA>300</ALPHA>"))}},
         "",
         snow + " | C northpole@30,31:32x33 northpole2@20,21:22x23 icecube@10,11:12x13r12.5 restore"
                " | O star@9,9:9x9r-45.25 fire@-5,-6:7x8 smoke@1,2:3x4 | B cabin@2,2:7x7 a300 kid1c@1,1:6x6 "
                "a255 fan@0,0:5x5 a100"
                " | playable"},
        {"only the last LEVEL is read",
         {{"level1.xml", level(head("<TITLE>First</TITLE>") + object("OBSTACLE", "fire", 1, 1, 1, 1)) +
                             level(head("<TITLE>Second</TITLE>") + object("OBSTACLE", "tree", 2, 2, 2, 2))}},
         "",
         std::string("title=Second ") + headNumbers + " | C | O tree@2,2:2x2 | B | playable"},
        {"one non-zero start or end value is enough",
         {{"level1.xml", level("<TITLE>T</TITLE><WIDTH>8</WIDTH><HEIGHT>8</HEIGHT>"
                               "<TILES><WIDTH>4</WIDTH><HEIGHT>4</HEIGHT></TILES>"
                               "<SNOWFLAKE><WIDTH>2</WIDTH><HEIGHT>2</HEIGHT></SNOWFLAKE>"
                               "<STARTPOINT><X>5</X></STARTPOINT>" +
                               object("OBSTACLE", "heater", 1, 1, 1, 1))}},
         "",
         "title=T level=8x8 tile=4x4 flake=2x2 vel=0,0 start=5,0 end=0,0 | C | O heater@1,1:1x1 | B | "
         "playable"},
        {"start and end all zero stop before the objects",
         {{"level1.xml", level("<TITLE>T</TITLE><WIDTH>8</WIDTH><HEIGHT>8</HEIGHT>"
                               "<TILES><WIDTH>4</WIDTH><HEIGHT>4</HEIGHT></TILES>"
                               "<SNOWFLAKE><WIDTH>2</WIDTH><HEIGHT>2</HEIGHT></SNOWFLAKE>"
                               "<STARTPOINT><X>0</X><Y>0</Y></STARTPOINT><ENDPOINT><X>0x0</X></ENDPOINT>" +
                               object("OBSTACLE", "heater", 1, 1, 1, 1))}},
         "Some info in {start point pos, end point pos} is missing...aborting level loading\n",
         "title=T level=8x8 tile=4x4 flake=2x2 vel=0,0 start=0,0 end=0,0 | C | O | B | unplayable"},
        {"integers detect their base and stop at the first misfit",
         {{"level1.xml", level("<TITLE>T</TITLE><WIDTH>010</WIDTH><HEIGHT>0x40</HEIGHT>"
                               "<TILES><WIDTH>12abc</WIDTH><HEIGHT>\n  7\n</HEIGHT></TILES>"
                               "<SNOWFLAKE><WIDTH>2</WIDTH><HEIGHT>2</HEIGHT></SNOWFLAKE>"
                               "<ENDPOINT><Y>-0x10</Y></ENDPOINT>")}},
         "",
         "title=T level=8x64 tile=12x7 flake=2x2 vel=0,0 start=0,0 end=0,-16 | C | O | B | playable"},
        {"a rejected obstacle keeps the valid ones and skips the background objects",
         {{"level1.xml",
           level(head() + object("OBSTACLE", "fire", 1, 1, 1, 1) + object("OBSTACLE", "shovel", 2, 2, 0, 2) +
                 object("OBSTACLE", "star", 3, 3, 3, 3) + object("BACKGROUNDOBJECT", "cabin", 4, 4, 4, 4))}},
         "Something went wrong in loading obstacles info...going on anyway\n",
         snow + " | C | O star@3,3:3x3 fire@1,1:1x1 | B | playable"},
        {"an unknown checkpoint type is rejected and the later lists are not read",
         {{"level1.xml",
           level(head() + object("CHECKPOINT", "icecube", 1, 1, 1, 1) +
                 object("CHECKPOINT", "Icecube", 2, 2, 2, 2) + object("OBSTACLE", "fire", 3, 3, 3, 3))}},
         "Something went wrong in loading checkpoint info...going on anyway\n",
         snow + " | C icecube@1,1:1x1 | O | B | playable"},
        {"background objects with an empty, foreign or missing type are rejected",
         {{"level1.xml",
           level(head() + object("BACKGROUNDOBJECT", "", 1, 1, 1, 1) +
                 object("BACKGROUNDOBJECT", "kid2", 2, 2, 2, 2) +
                 object("BACKGROUNDOBJECT", "smoke", 3, 3, 3, 3) +
                 "<BACKGROUNDOBJECT><X>4</X><WIDTH>4</WIDTH><HEIGHT>4</HEIGHT></BACKGROUNDOBJECT>")}},
         "Something went wrong in loading background object info...going on anyway\n",
         snow + " | C | O | B kid2@2,2:2x2 a255 | playable"},
        {"a negative object size is rejected",
         {{"level1.xml", level(head() + object("OBSTACLE", "fire", 1, 1, 1, -1) +
                               object("OBSTACLE", "snowtree", 2, 2, 2, 2))}},
         "Something went wrong in loading obstacles info...going on anyway\n",
         snow + " | C | O snowtree@2,2:2x2 | B | playable"},
        {"an empty title is reported and loading goes on",
         {{"level1.xml", level(head("<TITLE></TITLE>") + object("OBSTACLE", "fire", 1, 1, 1, 1))}},
         "Level title missing\n",
         std::string("title= ") + headNumbers + " | C | O fire@1,1:1x1 | B | playable"},
        {"a blank title counts as missing",
         {{"level1.xml", level(head("<TITLE><![CDATA[  ]]></TITLE>"))}},
         "Level title missing\n",
         std::string("title=   ") + headNumbers + " | C | O | B | playable"},
        {"a title that leaves its folder makes the level invalid",
         {{"level1.xml", level(head("<TITLE>../../etc</TITLE>") + object("OBSTACLE", "fire", 1, 1, 1, 1))}},
         "Level title is not a plain folder name...aborting level loading\n",
         nothingRead},
        {"a title with a backslash makes the level invalid",
         {{"level1.xml", level(head("<TITLE>a\\b</TITLE>"))}},
         "Level title is not a plain folder name...aborting level loading\n",
         nothingRead},
        {"a title that is the parent folder makes the level invalid",
         {{"level1.xml", level(head("<TITLE>..</TITLE>"))}},
         "Level title is not a plain folder name...aborting level loading\n",
         nothingRead},
        {"a missing snowflake height stops right after the sizes",
         {{"level1.xml", level("<TITLE>T</TITLE><WIDTH>8</WIDTH><TILES><HEIGHT>4</HEIGHT></TILES>"
                               "<SNOWFLAKE><WIDTH>2</WIDTH><VELOCITY_X>9</VELOCITY_X></SNOWFLAKE>"
                               "<STARTPOINT><X>5</X></STARTPOINT>")}},
         "Either Snowflake width or height is not valid...aborting level loading\n",
         "title=T level=8x0 tile=0x4 flake=2x0 vel=0,0 start=0,0 end=0,0 | C | O | B | unplayable"},
        {"a missing tile size stops before the start point",
         {{"level1.xml",
           level("<TITLE>T</TITLE><WIDTH>8</WIDTH><HEIGHT>8</HEIGHT><TILES><WIDTH>4</WIDTH></TILES>"
                 "<SNOWFLAKE><WIDTH>2</WIDTH><HEIGHT>2</HEIGHT><VELOCITY_Y>1</VELOCITY_Y></SNOWFLAKE>"
                 "<STARTPOINT><X>5</X></STARTPOINT>")}},
         "Some info in {levelWidth, levelHeight, tileWidth, tileHeight} is missing...aborting level "
         "loading\n",
         "title=T level=8x8 tile=4x0 flake=2x2 vel=0,1 start=0,0 end=0,0 | C | O | B | unplayable"},
        {"a negative level size reads as missing instead of wrapping",
         {{"level1.xml", level("<TITLE>T</TITLE><WIDTH>-8</WIDTH><HEIGHT>8</HEIGHT>"
                               "<TILES><WIDTH>4</WIDTH><HEIGHT>4</HEIGHT></TILES>"
                               "<SNOWFLAKE><WIDTH>2</WIDTH><HEIGHT>2</HEIGHT></SNOWFLAKE>")}},
         "Some info in {levelWidth, levelHeight, tileWidth, tileHeight} is missing...aborting level "
         "loading\n",
         "title=T level=0x8 tile=4x4 flake=2x2 vel=0,0 start=0,0 end=0,0 | C | O | B | unplayable"},
        {"numbers beyond 32 bits are clamped, and a level that large is not played",
         {{"level1.xml",
           level("<TITLE>T</TITLE><WIDTH>99999999999</WIDTH><HEIGHT>0xFFFFFFFF</HEIGHT>"
                 "<TILES><WIDTH>4</WIDTH><HEIGHT>4</HEIGHT></TILES>"
                 "<SNOWFLAKE><WIDTH>2</WIDTH><HEIGHT>2</HEIGHT><VELOCITY_X>-99999999999</VELOCITY_X></"
                 "SNOWFLAKE>"
                 "<STARTPOINT><X>1</X></STARTPOINT>"
                 "<OBSTACLE><TYPE>fire</TYPE><X>0x7fffffffff</X><WIDTH>1</WIDTH><HEIGHT>1</HEIGHT>"
                 "<ZROT>1e300</ZROT></OBSTACLE>"
                 "<OBSTACLE><TYPE>fire</TYPE><WIDTH>1</WIDTH><HEIGHT>1</HEIGHT><ZROT>-1e999</ZROT></"
                 "OBSTACLE>")}},
         "",
         "title=T level=2147483647x2147483647 tile=4x4 flake=2x2 vel=-2147483648,0 start=1,0 end=0,0 | C"
         " | O fire@0,0:1x1r-3.40282e+38 fire@2147483647,0:1x1r3.40282e+38 | B | unplayable"},
        {"a hand-formatted file reads like a compact one",
         {{"level1.xml",
           "<LEVEL>\n  <TITLE>\n    Snow\n  </TITLE>\n"
           "  <WIDTH> 800 </WIDTH>\n  <HEIGHT>600</HEIGHT>\n"
           "  <TILES>\n    <WIDTH>100</WIDTH>\n    <HEIGHT>50</HEIGHT>\n  </TILES>\n"
           "  <SNOWFLAKE>\n    <WIDTH>16</WIDTH>\n    <HEIGHT>24</HEIGHT>\n"
           "    <VELOCITY_X>3</VELOCITY_X>\n    <VELOCITY_Y>-4</VELOCITY_Y>\n  </SNOWFLAKE>\n"
           "  <STARTPOINT><X>5</X><Y>6</Y></STARTPOINT>\n  <ENDPOINT><X>7</X><Y>8</Y></ENDPOINT>\n"
           "  <OBSTACLE>\n    <TYPE>\n      fire\n    </TYPE>\n    <X>1</X>\n    <Y>2</Y>\n"
           "    <WIDTH>3</WIDTH>\n    <HEIGHT>4</HEIGHT>\n  </OBSTACLE>\n</LEVEL>\n"}},
         "",
         std::string("title=Snow ") + headNumbers + " | C | O fire@1,2:3x4 | B | playable"},
        {"hints keep their file order wherever they stand, trimmed, a picture optional",
         {{"level1.xml",
           level(head() + hint("Fly high", 1, 2, 3, 4, "<PICTURE> impulse_msg_1.png </PICTURE>") +
                 object("OBSTACLE", "fire", 1, 1, 1, 1) + hint("\n   Cool down\n  ", -5, 6, 7, 8) +
                 object("BACKGROUNDOBJECT", "kid2", 2, 2, 2, 2) +
                 hint("Last", 0, 0, 1, 1, "<PICTURE></PICTURE>"))}},
         "",
         snow + " | C | O fire@1,1:1x1 | B kid2@2,2:2x2 a255 | H [Fly high]@1,2:3x4+impulse_msg_1.png"
                " [Cool down]@-5,6:7x8 [Last]@0,0:1x1 | playable"},
        {"a hint without words, without an area or with a picture outside Textures is rejected alone",
         {{"level1.xml",
           level(head() + hint("  ", 1, 1, 1, 1) + hint("Kept", 2, 2, 2, 2) + hint("Flat", 3, 3, 3, 0) +
                 hint("Away", 4, 4, 4, 4, "<PICTURE>../intro1.png</PICTURE>") +
                 "<HINT><X>5</X><WIDTH>5</WIDTH><HEIGHT>5</HEIGHT></HINT>" + hint("Also kept", 6, 6, 6, 6))}},
         "Something went wrong in loading hint info...going on anyway\n",
         snow + " | C | O | B | H [Kept]@2,2:2x2 [Also kept]@6,6:6x6 | playable"},
        {"a rejected background object leaves the hints unread, as it did the lists after it",
         {{"level1.xml",
           level(head() + object("BACKGROUNDOBJECT", "smoke", 1, 1, 1, 1) + hint("Unread", 1, 1, 1, 1))}},
         "Something went wrong in loading background object info...going on anyway\n",
         snow + " | C | O | B | playable"},
        {"an aborted load reads no hints",
         {{"level1.xml", level(head("<TITLE>a/b</TITLE>") + hint("Unread", 1, 1, 1, 1))}},
         "Level title is not a plain folder name...aborting level loading\n",
         nothingRead},
        {"a missing level falls back to the tutorial without a word",
         {{"tutorial.xml", level(head("<TITLE>Tutorial</TITLE>"))}},
         "",
         std::string("title=Tutorial ") + headNumbers + " | C | O | B | playable"},
        {"a level that is not well-formed falls back to the tutorial",
         {{"level1.xml", level(head()) + "<LEVEL>"},
          {"tutorial.xml", level(head("<TITLE>Tutorial</TITLE>"))}},
         "",
         std::string("title=Tutorial ") + headNumbers + " | C | O | B | playable"},
        {"a stray end tag makes the level file unreadable rather than half read",
         {{"level1.xml",
           level(head("<TITLE>First</TITLE>")) + "</TILES>" + level(head("<TITLE>Second</TITLE>"))},
          {"tutorial.xml", level(head("<TITLE>Tutorial</TITLE>"))}},
         "",
         std::string("title=Tutorial ") + headNumbers + " | C | O | B | playable"},
        {"neither file can be read", {}, "", nothingRead},
        {"neither file is well-formed",
         {{"level1.xml", "<LEVEL><TITLE>T</LEVEL>"}, {"tutorial.xml", ""}},
         "",
         nothingRead},
        {"no LEVEL at the top level",
         {{"level1.xml", "<LEVELS>" + level(head()) + "</LEVELS>"}},
         "",
         nothingRead},
    };
}

// Runs every row with EXPECT checks only, so a failing row does not hide the ones after it.
TEST(LevelData, LoadsLevelFilesAndReportsEachProblemOnOneLine) {
    for (const Case& c : loaderCases()) {
        // Each row needs a folder of its own: a tutorial.xml from an earlier row would change the
        // rows that expect nothing to be readable.
        testdata::TempDataDir data;
        for (const auto& [name, content] : c.files) data.writeText("Levels/" + name, content);
        // The constructor does the loading, so capturing has to start before it. It ends before
        // the checks, since a failure message printed in between would be swallowed and mixed into
        // the output under test.
        testing::internal::CaptureStdout();
        const LevelData level("level1.xml");
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.output, output) << c.name;
        EXPECT_EQ(c.expected, describe(level)) << c.name;
    }
}

// Covers the copy constructor and the copy assignment with a level that has a checkpoint, a
// background object and a hint with a picture, so strings and several lists have to be carried
// over.
TEST(LevelData, CopiesStandAloneOnceTheOriginalIsGone) {
    testdata::TempDataDir data;
    data.writeText(
        "Levels/level1.xml",
        level(head() + object("CHECKPOINT", "icecube", 1, 2, 3, 4, "<ISRESTOREPOINT>true</ISRESTOREPOINT>") +
              object("BACKGROUNDOBJECT", "fan", 5, 6, 7, 8, "<ALPHA>-1</ALPHA>") +
              hint("Copied", 9, 9, 9, 9, "<PICTURE>star.png</PICTURE>")));
    // Held by a pointer so that the original can be destroyed in the middle of the test, while
    // both copies are still in scope.
    auto original = std::make_unique<LevelData>("level1.xml");
    // Taken while the original exists, as the copies can only be compared with its text
    // afterwards.
    const std::string before = describe(*original);
    const LevelData copied(*original);
    // Starts out empty and is checked to be so, which shows that the matching text later on comes
    // from the assignment.
    LevelData assigned;
    EXPECT_EQ(nothingRead, describe(assigned));
    assigned = *original;
    // From here on, a copy that still referred to the original's objects would be reading
    // destroyed memory.
    original.reset();

    // The cast gives both addresses the same type. Without it the braces would mix a pointer to
    // const with a pointer to non-const, and the loop could not deduce its list.
    for (const LevelData* level : {&copied, static_cast<const LevelData*>(&assigned)})
        EXPECT_EQ(before, describe(*level));
}

// Level files come from players' folders. A level with very many objects,
// and one of many megabytes, load completely. (8 MB keeps the suite quick
// under the sanitizers; how long loads take is for the benchmarks.)
TEST(LevelData, HugeLevelsLoadCompletely) {
    // Hides the Case of the loader table within this test.
    struct Case {
        const char* name;
        int objects;
        std::size_t padding;  // bytes of comment after the objects
        // Unsigned like the size() it is compared with, which avoids a comparison of mixed signs.
        std::size_t expected;
    };
    // The first row stresses the number of objects, the second the number of bytes: 8u << 20 is
    // 8388608 bytes of comment after 2000 objects.
    const Case cases[] = {
        {"ten thousand objects", 10000, 0, 10000},
        {"8 MB, mostly a comment", 2000, 8u << 20, 2000},
    };
    for (const Case& c : cases) {
        std::string body = head();
        // The index is stored as x, so the order can be checked later from the first and last
        // object. The width runs from 1 to 7 and is never 0, because an object without an area
        // would be rejected. Index 9 gives a fire at 9,-9 of size 3 by 3.
        for (int i = 0; i < c.objects; ++i)
            body += object("OBSTACLE", i % 2 ? "fire" : "tree", i, -i, 1 + i % 7, 3);
        std::string text = level(body);
        // The comment follows the closing LEVEL tag, so the parser has to get through it after the
        // level is complete, and the level still has to count as well-formed.
        if (c.padding > 0) text += "<!--" + std::string(c.padding, 'x') + " -->";
        testdata::TempDataDir data;
        data.writeText("Levels/level1.xml", text);
        text.clear();

        testing::internal::CaptureStdout();
        const LevelData loaded("level1.xml");
        // Silence means that no object was rejected on the way.
        EXPECT_EQ("", testing::internal::GetCapturedStdout()) << c.name;
        // An ASSERT because front() and back() below are undefined on an empty vector. It leaves
        // the whole test, so a failure here also skips the remaining row.
        ASSERT_EQ(c.expected, loaded.obstacles.size()) << c.name;
        // Reverse file order: the last object in the file comes first.
        EXPECT_EQ(c.objects - 1, loaded.obstacles.front().x) << c.name;
        // The first object written has x 0 and has to end up last. Together with the count and the
        // check above, this catches a list that was cut short or kept in file order.
        EXPECT_EQ(0, loaded.obstacles.back().x) << c.name;
        EXPECT_TRUE(loaded.isPlayable()) << c.name;
    }
}

// Tests the rule behind the rejected titles directly, without a file. The function is static, so
// no level has to be loaded.
TEST(LevelData, PlainFolderNames) {
    // Only the exact names "." and ".." are special: three dots, or two dots between spaces, are
    // ordinary names. Spaces, inner dots and letters outside ASCII are allowed too.
    for (const char* good : {"Snow", "level 1", " .. ", "...", "a.b", "ÄÖ"}) {
        EXPECT_TRUE(LevelData::isPlainFolderName(good)) << good;
    }
    // Strings rather than character pointers, because one name contains a zero byte. Its length of
    // 3 is given explicitly; built from the literal alone it would end after the "a" and be a
    // valid name. The others are the empty name, the two special folders, names with either kind
    // of slash, and names with a line break or a tab.
    for (const std::string& bad : std::vector<std::string>{"", ".", "..", "a/b", "/abs", "a\\b", "../x",
                                                           std::string("a\0b", 3), "a\nb", "tab\there"}) {
        EXPECT_FALSE(LevelData::isPlainFolderName(bad)) << bad;
    }
}

}  // namespace
