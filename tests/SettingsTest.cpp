// The Options screen's settings: one file beside the best scores that reads
// back as it was written, where a damaged file costs only itself (one line,
// every setting as it was first) and a newer game's lines are kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestData.h"
#include "core/Controls.h"
#include "core/Settings.h"
#include "platform/ofBaseApp.h"

using namespace Brinmoor;
namespace fs = std::filesystem;

namespace {

std::string quietly(const std::function<void()>& step) {
    testing::internal::CaptureStdout();
    step();
    return testing::internal::GetCapturedStdout();
}

int lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        folder = temp.path() + "player";
        fs::create_directories(folder);
    }
    void write(const std::string& text) const {
        std::ofstream(folder + "/settings", std::ios::binary) << text;
    }
    std::string contents() const {
        std::ifstream in(folder + "/settings", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    testdata::TempDataDir temp;
    std::string folder;
};

TEST_F(SettingsTest, EverySettingReadsBackAsItWasSaved) {
    Settings s;
    s.load(folder);
    s.effectsVolume = 30;
    s.musicVolume = 0;
    s.speed = 60;
    s.reduceMotion = true;
    s.textSize = 150;
    s.outlines = true;
    s.language = "fr";
    s.server = "http://127.0.0.1:8080/board";
    s.player = "Ada L";
    std::string why;
    ASSERT_TRUE(s.controls.setKey(Action::pause, 'x', why)) << why;
    ASSERT_TRUE(s.controls.setKey(Action::fullScreen, 'f', why)) << why;
    ASSERT_TRUE(s.controls.setKey(Action::choose, OF_KEY_RETURN + 0, why) == false);
    ASSERT_TRUE(s.controls.setKey(Action::back, 8, why)) << why;
    ASSERT_TRUE(s.controls.setButton(Action::ghost, ofPadButton::West, why)) << why;
    EXPECT_EQ("", s.save());

    Settings back;
    const std::string said = quietly([&] { back.load(folder); });
    EXPECT_EQ("", said);
    EXPECT_EQ(30, back.effectsVolume);
    EXPECT_EQ(0, back.musicVolume);
    EXPECT_EQ(60, back.speed);
    EXPECT_TRUE(back.reduceMotion);
    EXPECT_EQ(150, back.textSize);
    EXPECT_TRUE(back.outlines);
    EXPECT_EQ("fr", back.language);
    EXPECT_EQ("http://127.0.0.1:8080/board", back.server);
    EXPECT_EQ("Ada L", back.player);
    EXPECT_EQ('x', back.controls.key(Action::pause));
    EXPECT_EQ('f', back.controls.key(Action::fullScreen));
    EXPECT_EQ(8, back.controls.key(Action::back));
    EXPECT_EQ(static_cast<int>(ofPadButton::West), back.controls.button(Action::ghost));
    EXPECT_EQ(Settings::format(s), Settings::format(back));
    EXPECT_EQ(Settings::format(s), contents()) << "the file is the settings' text";
}

// A missing file is the first start: the defaults, said nowhere.
TEST_F(SettingsTest, NoFileIsTheDefaultsInSilence) {
    Settings s;
    EXPECT_EQ("", quietly([&] { s.load(folder); }));
    EXPECT_EQ(Settings::format(Settings()), Settings::format(s));
    EXPECT_TRUE(s.controls.isDefault());
    EXPECT_FALSE(fs::exists(folder + "/settings")) << "nothing is written until a change";
}

// Each damage costs the file's settings and no more: one line, the
// defaults, the other files in the folder as they were; the next change
// replaces the file whole.
TEST_F(SettingsTest, ADamagedFileGivesOneLineAndTheDefaults) {
    const struct {
        const char* what;
        std::string text;
        const char* said;
    } cases[] = {
        {"a volume off its steps", "effects 35\n",
         "line 1: the effects volume \"35\" is not 0 to 100 in steps of 10"},
        {"a volume too loud", "music 110\n", "the music volume \"110\""},
        {"a speed the game has not", "speed 50\n", "the speed \"50\" is not 100, 80 or 60"},
        {"a switch that is neither", "effects 50\noutlines yes\n",
         "line 2: outlines is \"yes\", not on or off"},
        {"a key with no name", "key pause Foo\n", "\"Foo\" is no key"},
        {"a pad button with no name", "pad pause Z\n", "\"Z\" is no pad button"},
        {"one key for two actions", "key pause R\n", "given to two actions"},
        {"a key the game keeps", "key restart B\n", "given to two actions, or one kept for the game"},
        {"no setting at all", "colour: blue\n", "\"colour: blue\" is not a setting"},
        {"not plain text", "effects 50\nmusic\t40\n", "line 2 is not plain text"},
        {"not text", std::string("effects 50\n\0\0", 13), "it is not text"},
        {"far too large", std::string(Settings::longestFile + 1, 'a'), "too large"},
    };
    std::ofstream(folder + "/progress") << "Snowdrift\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.text);
        Settings s;
        const std::string said = quietly([&] { s.load(folder); });
        EXPECT_EQ(1, lines(said)) << said;
        EXPECT_NE(std::string::npos, said.find(c.said)) << said;
        EXPECT_NE(std::string::npos, said.find(folder + "/settings")) << said;
        EXPECT_EQ(Settings::format(Settings()), Settings::format(s));
        EXPECT_EQ(folder, s.folderPath()) << "the next change still saves";
    }
    std::ifstream progress(folder + "/progress");
    EXPECT_EQ("Snowdrift\n", std::string(std::istreambuf_iterator<char>(progress), {}));

    Settings s;
    quietly([&] { s.load(folder); });
    s.musicVolume = 40;
    s.save();
    Settings again;
    EXPECT_EQ("", quietly([&] { again.load(folder); }));
    EXPECT_EQ(40, again.musicVolume);
}

// A newer game's settings are lines this one does not know: they are read
// past, and written back as they were when this game saves its own.
TEST_F(SettingsTest, ANewerGamesLinesAreKeptThroughASave) {
    write("effects 80\ncolour-filter deuteranopia\nkey jump J\npad jump X\nspeed 80\n");
    Settings s;
    EXPECT_EQ("", quietly([&] { s.load(folder); }));
    EXPECT_EQ(80, s.effectsVolume);
    EXPECT_EQ(80, s.speed);
    EXPECT_EQ('j', s.controls.toGame('j')) << "a newer game's key means nothing here";
    s.effectsVolume = 20;
    s.save();
    const std::string text = contents();
    for (const char* kept : {"colour-filter deuteranopia\n", "key jump J\n", "pad jump X\n", "effects 20\n"})
        EXPECT_NE(std::string::npos, text.find(kept)) << kept;
}

// The language row's choice: the system's (the default), English or a
// shipped language. One the game does not speak is one line and the
// system's, and the file's other settings still hold.
TEST_F(SettingsTest, ALanguageTheGameDoesNotSpeakIsOneLineAndTheSystems) {
    struct Case {
        const char* line;
        const char* language;
        bool said;
    };
    for (const Case& c : {Case{"language system", "", false}, Case{"language en", "en", false},
                          Case{"language de", "de", false}, Case{"language es", "es", false},
                          Case{"language pt_BR", "", true}, Case{"language", "", true},
                          Case{"language ../../etc", "", true}, Case{"language DE", "", true}}) {
        SCOPED_TRACE(c.line);
        write(std::string("effects 40\n") + c.line + "\nspeed 80\n");
        Settings s;
        s.language = "fr";
        const std::string said = quietly([&] { s.load(folder); });
        EXPECT_EQ(c.language, s.language);
        EXPECT_EQ(c.said ? 1 : 0, lines(said)) << said;
        EXPECT_EQ(40, s.effectsVolume);
        EXPECT_EQ(80, s.speed);
        EXPECT_TRUE(s.unknownLines.empty());
    }
    Settings fresh;
    EXPECT_NE(std::string::npos, Settings::format(fresh).find("\nlanguage system\n"));
}

// A leaderboard the game would refuse, kept by hand or by a newer game,
// is one line and none: it never reaches the network, and it costs none of
// the other settings. The refused address is not repeated (it may hold a
// password).
TEST_F(SettingsTest, ALeaderboardTheGameRefusesIsOneLineAndNone) {
    struct Case {
        const char* line;
        const char* server;
        const char* player;
        bool said;
    };
    for (const Case& c :
         {Case{"server https://board.example:8443", "https://board.example:8443", "", false},
          Case{"player Ada", "", "Ada", false}, Case{"server ftp://board.example", "", "", true},
          Case{"server http://ada:secret@board.example", "", "", true}, Case{"server", "", "", true},
          Case{"player", "", "", true}, Case{"player abcdefghijklmnopqrstuvwxyzabcdefg", "", "", true}}) {
        SCOPED_TRACE(c.line);
        write(std::string("effects 40\n") + c.line + "\nspeed 80\n");
        Settings s;
        const std::string said = quietly([&] { s.load(folder); });
        EXPECT_EQ(c.server, s.server);
        EXPECT_EQ(c.player, s.player);
        EXPECT_EQ(c.said ? 1 : 0, lines(said)) << said;
        EXPECT_EQ(std::string::npos, said.find("secret"));
        EXPECT_EQ(40, s.effectsVolume);
        EXPECT_EQ(80, s.speed);
    }
    EXPECT_EQ(std::string::npos, Settings::format(Settings()).find("server"))
        << "no leaderboard is written while none is named";
}

TEST_F(SettingsTest, WithoutAFolderNothingIsWritten) {
    Settings s;
    s.load("");
    s.effectsVolume = 10;
    EXPECT_EQ("", s.save());
    EXPECT_TRUE(fs::is_empty(folder));
}

// The player's keys become the game's as they arrive; the game's key they
// replace no longer does anything, in either letter case.
TEST(ControlsTest, AKeyOfThePlayersStandsForTheGamesKey) {
    Controls c;
    for (int key = 0; key < 512; ++key)
        ASSERT_EQ(key, c.toGame(key)) << "with no key of the player's, none is turned";
    std::string why;
    ASSERT_TRUE(c.setKey(Action::pause, 'x', why));
    EXPECT_EQ('p', c.toGame('x'));
    EXPECT_EQ('p', c.toGame('X'));
    EXPECT_EQ(-1, c.toGame('p')) << "the old key no longer pauses";
    EXPECT_EQ(-1, c.toGame('P'));
    EXPECT_EQ(OF_KEY_ESC, c.toGame(OF_KEY_ESC)) << "Esc always pauses";
    // The freed key can go to another action.
    ASSERT_TRUE(c.setKey(Action::restart, 'p', why)) << why;
    EXPECT_EQ('r', c.toGame('p'));
    EXPECT_EQ(-1, c.toGame('r'));
    ASSERT_TRUE(c.setKey(Action::fullScreen, 'f', why));
    EXPECT_TRUE(c.isFullScreenKey('F'));
    EXPECT_EQ(-1, c.toGame('f')) << "the program switches full screen itself";
    c.reset();
    EXPECT_TRUE(c.isDefault());
    EXPECT_EQ('p', c.toGame('p'));
}

// A taken key is refused in a line that says what holds it.
TEST(ControlsTest, ATakenKeyIsRefusedWithWhatHoldsIt) {
    Controls c;
    const struct {
        Action action;
        int key;
        const char* why;
    } cases[] = {
        {Action::pause, 'r', "R is taken by Restart"},
        {Action::pause, 'R', "R is taken by Restart"},
        {Action::ghost, OF_KEY_ESC, "Esc is kept for pause and back"},
        {Action::ghost, OF_KEY_UP, "Up is kept for menu up"},
        {Action::mute, 'b', "B is kept for watching the best run"},
        {Action::restart, 11 | OF_KEY_MODIFIER, "F11 is kept for full screen"},
        {Action::restart, 3, "That key cannot be given"},
    };
    for (const auto& t : cases) {
        std::string why;
        EXPECT_FALSE(c.setKey(t.action, t.key, why)) << t.why;
        EXPECT_EQ(t.why, why);
    }
    EXPECT_TRUE(c.isDefault());
    std::string why;
    EXPECT_FALSE(c.setButton(Action::pause, ofPadButton::Back, why));
    EXPECT_EQ("Back is taken by Restart", why);
}

TEST(ControlsTest, TheKeyLineShowsThePlayersKeys) {
    Controls c;
    EXPECT_EQ("Esc or P  pause      M  sound on/off      R  restart      G  ghost      F11  full screen",
              c.keyLine())
        << "as the game always wrote it";
    EXPECT_EQ("A  choose / push      B  back      Start  pause      Back  restart      Y  ghost",
              c.padLine());
    std::string why;
    c.setKey(Action::pause, 'x', why);
    c.setKey(Action::fullScreen, 'f', why);
    c.setButton(Action::pause, ofPadButton::West, why);
    EXPECT_EQ("Esc or X  pause      M  sound on/off      R  restart      G  ghost      F11 or F  full screen",
              c.keyLine());
    EXPECT_EQ("A  choose / push      B  back      X  pause      Back  restart      Y  ghost", c.padLine());
}

// A pad button of the player's stands for its action's key where that
// action is; the button it replaces no longer does.
TEST(ControlsTest, APadButtonOfThePlayersStandsForTheAction) {
    Controls c;
    std::string why;
    ASSERT_TRUE(c.setButton(Action::pause, ofPadButton::West, why));
    EXPECT_EQ('p', c.padToGame(ofPadButton::West, true));
    EXPECT_EQ(-1, c.padToGame(ofPadButton::Start, true));
    EXPECT_EQ('b', c.padToGame(ofPadButton::West, false)) << "in menus X still watches the best run";
    EXPECT_EQ(OF_KEY_RETURN, c.padToGame(ofPadButton::Start, false)) << "Start still chooses in menus";
}

}  // namespace
