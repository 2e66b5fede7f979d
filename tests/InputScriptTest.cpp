// The simulator's input scripts: what reads, and for what does not, the line
// and the reason.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/InputScript.h"

using namespace Brinmoor;

namespace {

using Kind = InputEvent::Kind;

// The text uses each liberty the format allows: a comment on its own line or after the fields, a
// blank line, a CR LF ending, leading spaces, tabs and repeated spaces. The second half compares
// events and not text, since comments and spacing are gone once a script has been parsed.
TEST(InputScriptTest, ReadsEventsSkippingCommentsAndBlankLinesAndReadsBackWhatItWrites) {
    const std::string text =
        "# start the level\n"
        "\n"
        "2 key 13\r\n"
        "  3\tkeyup   13   # Enter let go\n"
        "1300 press 480 -20\n"
        "1300 release\n"
        "1300 key 0\n";
    std::vector<InputEvent> events;
    ScriptError error;
    ASSERT_TRUE(InputScript::parse(text, events, error)) << error.line << ": " << error.message;
    // The values run frame, kind, code, x, y, and a field the line does not give is expected to be
    // 0. The release at 1300 must therefore not carry over the 480, -20 of the press before it.
    // Three events share frame 1300, so equal frames are accepted and keep the order of their
    // lines.
    const std::vector<InputEvent> expected = {{2, Kind::Key, 13, 0, 0},
                                              {3, Kind::KeyUp, 13, 0, 0},
                                              {1300, Kind::Press, 0, 480, -20},
                                              {1300, Kind::Release, 0, 0, 0},
                                              {1300, Kind::Key, 0, 0, 0}};
    EXPECT_EQ(expected, events);

    std::string written;
    // The newline is added here because format gives the text of one event without a line end.
    for (const InputEvent& e : events) written += InputScript::format(e) + "\n";
    std::vector<InputEvent> reread;
    ASSERT_TRUE(InputScript::parse(written, reread, error)) << written;
    EXPECT_EQ(events, reread);
}

// A script may name its level before its events; written back, it names the
// same level. A script without the line names none.
TEST(InputScriptTest, ReadsTheLevelAScriptNamesBeforeItsEvents) {
    // An empty level stands for a script that names none. The second case shows that the name need
    // not be a file name, and that the comment after it is not part of it.
    const struct {
        const char* text;
        const char* level;
    } cases[] = {{"# Moonmere\nlevel level3.xml\n1201 press 10 20\n", "level3.xml"},
                 {"  level\tMoonmere  # by its title\n1201 release\n", "Moonmere"},
                 {"2 key 13\n", ""}};
    for (const auto& c : cases) {
        std::vector<InputEvent> events;
        // Starts out filled so that the third case proves something: parse has to empty the string
        // when the script has no level line, or "left over" would remain.
        std::string level = "left over";
        ScriptError error;
        ASSERT_TRUE(InputScript::parse(c.text, events, level, error)) << c.text << error.message;
        EXPECT_EQ(c.level, level) << c.text;
        EXPECT_EQ(1u, events.size()) << c.text;
        // With no name there is no level line to write back.
        if (level.empty()) continue;
        std::string reread;
        // A level line alone, with no events after it, is a complete script. The events vector is
        // only passed along here and not checked again.
        ASSERT_TRUE(InputScript::parse(InputScript::formatLevel(level) + "\n", events, reread, error));
        EXPECT_EQ(level, reread);
    }
}

// A run the game recorded: its header, its events (a lost focus among them)
// and its path read back as written, and written again the same, so a run
// passes through the simulator and the game's folder unchanged.
TEST(InputScriptTest, ReadsARecordedRunsHeaderAndPathAndWritesThemBackTheSame) {
    // Laid out exactly as format writes it, since the whole text is compared at the end: the
    // header as level, digest, version, opening, banners, then events and path points merged by
    // frame. Within a frame the events come before the point, as in 1201 press, then 1201 at. A
    // change to this order or to the spacing in format fails this test.
    const std::string text =
        "level level2.xml\n"
        "digest 0123456789abcdef\n"
        "version 1.0.0\n"
        "opening card\n"
        "banners 1 3\n"
        "1 keyup 13\n"
        "1200 at 260 140\n"
        "1201 press 300 -4\n"
        "1201 at 273 139\n"
        "1202 release\n"
        "1202 focus-lost\n"
        "1202 at -7 100000\n";
    Script run;
    ScriptError error;
    ASSERT_TRUE(InputScript::parse(text, run, error)) << error.line << ": " << error.message;
    EXPECT_EQ("level2.xml", run.level);
    EXPECT_EQ("0123456789abcdef", run.digest);
    EXPECT_EQ("1.0.0", run.version);
    EXPECT_EQ("card", run.opening);
    EXPECT_EQ((std::vector<int>{1, 3}), run.banners);
    // The seven lines after the header split into two lists: four events here and three path
    // points below. Each keeps its own frames, which is what lets format merge them again.
    EXPECT_EQ((std::vector<InputEvent>{{1, Kind::KeyUp, 13, 0, 0},
                                       {1201, Kind::Press, 0, 300, -4},
                                       {1202, Kind::Release, 0, 0, 0},
                                       {1202, Kind::FocusLost, 0, 0, 0}}),
              run.events);
    // Coordinates may be negative and may reach 100000; the table of refused scripts has 200000 as
    // too large.
    EXPECT_EQ((std::vector<PathPoint>{{1200, 260, 140}, {1201, 273, 139}, {1202, -7, 100000}}), run.path);
    EXPECT_EQ(text, InputScript::format(run));

    // A reader that wants the events alone gets them, path lines skipped.
    std::vector<InputEvent> events;
    std::string level;
    ASSERT_TRUE(InputScript::parse(text, events, level, error));
    EXPECT_EQ(run.events, events);
    EXPECT_EQ("level2.xml", level);
}

struct BadScript {
    const char* text;
    int line;
    const char* says;  // a piece of the message
};

// Shown in test names and failures as the script itself.
void PrintTo(const BadScript& bad, std::ostream* out) {
    *out << testing::PrintToString(std::string(bad.text));
}

// Needs no state of its own; it exists to carry the BadScript parameter to the test.
class BadInputScriptTest : public testing::TestWithParam<BadScript> {};

// Uses the form of parse that returns events alone, which still has to check the header and path
// lines it gives nothing back for. The message is searched for a piece, so its wording may change
// around that piece.
TEST_P(BadInputScriptTest, IsRefusedNamingTheLineAndTheFault) {
    const BadScript& bad = GetParam();
    std::vector<InputEvent> events;
    ScriptError error;
    EXPECT_FALSE(InputScript::parse(bad.text, events, error));
    EXPECT_EQ(bad.line, error.line) << bad.text;
    EXPECT_NE(std::string::npos, error.message.find(bad.says)) << error.message;
}

// Several cases sit just past a limit: digests of 15 and 17 digits against 16, a version of 33
// characters against 32, hint 1000 against 999. The 26-digit frame is too big for a 64-bit integer
// and must be refused, not wrapped into range. Path lines count as events for ordering: an "at"
// line closes the header, and a key at frame 4 after an "at" at frame 5 is refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadInputScriptTest,
    testing::Values(
        BadScript{"1 jump 5\n", 1, "unknown event \"jump\""},
        BadScript{"# comment\n\n5 key\n", 3, "missing a field"},
        BadScript{"5\n", 1, "missing after the frame"}, BadScript{"5 key 13 14\n", 1, "extra field \"14\""},
        BadScript{"5 press 10\n", 1, "missing a field"},
        BadScript{"5 release now\n", 1, "extra field \"now\""}, BadScript{"x key 13\n", 1, "frame \"x\""},
        BadScript{"0 key 13\n", 1, "frame \"0\""}, BadScript{"-3 key 13\n", 1, "frame \"-3\""},
        BadScript{"+3 key 13\n", 1, "frame \"+3\""},
        BadScript{"2 key 13\n1000000000 key 13\n", 2, "frame \"1000000000\""},
        BadScript{"99999999999999999999999999 key 13\n", 1, "from 1 to 10000000"},
        BadScript{"5 key 1e3\n", 1, "key code \"1e3\""}, BadScript{"5 key 70000\n", 1, "key code \"70000\""},
        BadScript{"5 key -1\n", 1, "key code \"-1\""},
        BadScript{"5 press 0x10 5\n", 1, "coordinate \"0x10\""},
        BadScript{"5 press 10 2.5\n", 1, "coordinate \"2.5\""},
        BadScript{"5 press 10 -\n", 1, "coordinate \"-\""},
        BadScript{"10 key 13\n10 keyup 13\n9 press 1 1\n", 3, "frames must not decrease"},
        BadScript{"level a.xml\n# again\nlevel b.xml\n", 3, "named twice"},
        BadScript{"2 key 13\nlevel a.xml\n", 2, "before the first event"},
        BadScript{"level\n", 1, "one name"}, BadScript{"level Deep Woods\n", 1, "one name"},
        BadScript{"digest 0123456789ABCDEF\n", 1, "lower-case hexadecimal"},
        BadScript{"digest 0123456789abcde\n", 1, "16 lower-case hexadecimal"},
        BadScript{"digest 0123456789abcdef0\n", 1, "16 lower-case hexadecimal"},
        BadScript{"digest\n", 1, "takes one field"}, BadScript{"version 1.0.0 beta\n", 1, "takes one field"},
        BadScript{"version 123456789012345678901234567890123\n", 1, "longer than 32"},
        BadScript{"version 1\nversion 2\n", 2, "version is named twice"},
        BadScript{"5 at 1 1\ndigest 0123456789abcdef\n", 2, "before the first event"},
        BadScript{"5 at 1\n", 1, "missing a field"}, BadScript{"5 at 1 2 3\n", 1, "extra field \"3\""},
        BadScript{"5 at 1 200000\n", 1, "coordinate \"200000\""},
        BadScript{"5 at 1 1\n4 key 13\n", 2, "frames must not decrease"},
        BadScript{"5 focus-lost now\n", 1, "extra field \"now\""},
        BadScript{"opening story\n", 1, "not card or none"}, BadScript{"opening\n", 1, "takes one field"},
        BadScript{"opening card\nopening none\n", 2, "opening is named twice"},
        BadScript{"3 key 13\nopening none\n", 2, "before the first event"},
        BadScript{"banners\n", 1, "one hint number or more"}, BadScript{"banners 0\n", 1, "hint \"0\""},
        BadScript{"banners 1000\n", 1, "from 1 to 999"}, BadScript{"banners 2 x\n", 1, "hint \"x\""},
        BadScript{"banners 3 1\n", 1, "must rise"}, BadScript{"banners 2 2\n", 1, "must rise"},
        BadScript{"banners 1\nbanners 2\n", 2, "banners are named twice"},
        BadScript{"3 key 13\nbanners 1\n", 2, "before the first event"}));

}  // namespace
