// The option parser the game and its tools share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommandLine.h"

using namespace Brinmoor;

namespace {

// What one parse leaves behind, so that a test can compare it after the parser itself is gone. The
// defaults are the values expected when no option is given; parse() is handed pointers to three of
// these fields and writes straight into them.
struct Parsed {
    CommandLine::Outcome outcome = CommandLine::Outcome::Run;
    bool fullscreen = false;
    bool mute = false;
    std::string data;
    std::string error;
};

// The game's own options, parsed from `words` (the program name first).
Parsed parseGame(std::vector<const char*> words) {
    // Declared before the parser because the parser is given the addresses of its fields, which
    // must stay valid until parse() has run.
    Parsed p;
    CommandLine line("brinmoor");
    line.flag("--fullscreen", "start in full screen", &p.fullscreen);
    line.flag("--mute", "start muted", &p.mute);
    line.value("--data", "DIR", "read the content from DIR", &p.data);
    // Callers pass only the options, while parse() expects argv's layout with the program name at
    // index 0. The vector is a by-value copy, so the caller's table row is left unchanged.
    words.insert(words.begin(), "brinmoor");
    // size() and data() are taken after the insert, which may have moved the elements. No null
    // pointer follows the last word, unlike in a real argv, so the count alone marks the end.
    p.outcome = line.parse(static_cast<int>(words.size()), words.data());
    p.error = line.error();
    return p;
}

TEST(CommandLine, OptionsSetWhatTheyNameAndAnythingElseIsAnError) {
    using O = CommandLine::Outcome;
    // One command line and what it must give. An Error row is held only to errorMentions, a piece
    // of text the message must contain; the other rows are held to the two flags and data.
    struct Case {
        std::vector<const char*> words;
        O outcome;
        bool fullscreen, mute;
        const char* data;
        const char* errorMentions;
    } cases[] = {
        {{}, O::Run, false, false, "", ""},
        {{"--fullscreen", "--mute"}, O::Run, true, true, "", ""},
        {{"--data", "/srv/brinmoor"}, O::Run, false, false, "/srv/brinmoor", ""},
        {{"--data=/srv/brinmoor", "--mute"}, O::Run, false, true, "/srv/brinmoor", ""},
        {{"--mute", "--mute"}, O::Run, false, true, "", ""},
        {{"--help"}, O::Help, false, false, "", ""},
        {{"--mute", "--help", "--bogus"}, O::Help, false, true, "", ""},
        {{"--bogus"}, O::Error, false, false, "", "--bogus"},
        {{"-f"}, O::Error, false, false, "", "-f"},
        {{"level1.xml"}, O::Error, false, false, "", "level1.xml"},
        {{"--Mute"}, O::Error, false, false, "", "--Mute"},
        {{"--data"}, O::Error, false, false, "", "needs a value"},
        {{"--data", "--mute"}, O::Error, false, false, "", "needs a value"},
        {{"--data="}, O::Error, false, false, "", "not empty"},
        {{"--mute=yes"}, O::Error, false, false, "", "takes no value"},
        {{""}, O::Error, false, false, "", "unknown option"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Joins the words into the trace, so a failure names its row: "--data --mute " for the row
        // where an option stands in the value's place.
        for (const char* w : c.words) shown += std::string(w) + " ";
        SCOPED_TRACE(shown);
        const Parsed p = parseGame(c.words);
        EXPECT_EQ(c.outcome, p.outcome);
        if (c.outcome == O::Error) {
            EXPECT_NE(std::string::npos, p.error.find(c.errorMentions)) << p.error;
            // What was stored before the error was met is left unchecked, so the values written in
            // an Error row have no effect.
            continue;
        }
        // Help rows are checked here as well: "--mute --help --bogus" must still set mute, and the
        // unknown word after --help must not turn the outcome into Error.
        EXPECT_EQ(c.fullscreen, p.fullscreen);
        EXPECT_EQ(c.mute, p.mute);
        EXPECT_EQ(c.data, p.data);
    }
}

// A list option keeps every value, in order, where a plain one keeps the last.
TEST(CommandLine, AListOptionKeepsEveryValueGivenInOrder) {
    std::vector<std::string> origins;
    std::string data;
    CommandLine line("brinmoor-server");
    line.list("--allow-origin", "ORIGIN", "let pages from ORIGIN read the answers", &origins);
    line.value("--data", "DIR", "read the content from DIR", &data);
    // Mixes both spellings, the value as its own word and after "=". The plain option comes twice,
    // so "/two" must replace "/one" while both origins stay.
    const std::vector<const char*> words{"brinmoor-server",
                                         "--allow-origin",
                                         "https://a.example",
                                         "--data",
                                         "/one",
                                         "--allow-origin=http://b:81",
                                         "--data",
                                         "/two"};
    ASSERT_EQ(CommandLine::Outcome::Run, line.parse(static_cast<int>(words.size()), words.data()));
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((std::vector<std::string>{"https://a.example", "http://b:81"}), origins);
    EXPECT_EQ("/two", data);
    // The option is the last word, so no value is left for it. The same parser is used again, and
    // its message must name the option together with its placeholder.
    const std::vector<const char*> missing{"brinmoor-server", "--allow-origin"};
    EXPECT_EQ(CommandLine::Outcome::Error, line.parse(static_cast<int>(missing.size()), missing.data()));
    EXPECT_NE(std::string::npos, line.error().find("--allow-origin ORIGIN")) << line.error();
}

TEST(CommandLine, TheUsageListsEveryOptionWithItsHelpInOneColumn) {
    bool flag = false;
    std::string value;
    CommandLine line("brinmoor", "A winter game.");
    line.flag("--mute", "start muted", &flag);
    line.value("--data", "DIR", "read the content from DIR", &value);
    // The longest entry, "--data DIR", sets the column: two spaces of indent, ten characters and a
    // gap of two put every help text after 14 characters. --help leads the list without being
    // declared.
    EXPECT_EQ(
        "Usage: brinmoor [options]\n"
        "A winter game.\n"
        "\n"
        "Options:\n"
        "  --help      show this help and exit\n"
        "  --mute      start muted\n"
        "  --data DIR  read the content from DIR\n",
        line.usage());
}

// The manual page is written from the same declarations as the usage: each
// option in order, its value in italics, and text that roff would otherwise
// read as its own (dashes it may break at, escapes, requests) kept literal.
TEST(CommandLine, TheManualListsTheSameOptionsInRoffWithItsSpecialCharactersKept) {
    // Three options can share this one variable because nothing is parsed here, only described.
    bool flag = false;
    std::string value;
    CommandLine line("brinmoor");
    line.flag("--full-screen", "start in full screen", &flag);
    // The C++ literal holds a single backslash, which must come out as roff's \e, giving
    // "C:\elevels"; the dash in "well-known" must become \-.
    line.value("--data", "DIR", "read C:\\levels or a well-known folder", &value);
    // A dot or a quote at the start of a line would make roff take the help as a request, so this
    // text and the next must gain a leading \&, which prints nothing.
    line.flag("--quiet", ".wav files stay silent", &flag);
    line.flag("--x", "'quoted' help", &flag);
    EXPECT_EQ(
        ".TP\n.B \\-\\-help\nshow this help and exit\n"
        ".TP\n.B \\-\\-full\\-screen\nstart in full screen\n"
        ".TP\n.BI \\-\\-data \" DIR\"\nread C:\\elevels or a well\\-known folder\n"
        ".TP\n.B \\-\\-quiet\n\\&.wav files stay silent\n"
        ".TP\n.B \\-\\-x\n\\&'quoted' help\n",
        line.roffOptions());
}

}  // namespace
