// The Options screen in the whole game, headless: the player's own keys
// reach the game as its own, a taken key is refused, a detour through the
// options from the pause stays out of the level's run, and a slowed game
// marks its run assisted; the language row speaks at once.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "TestData.h"
#include "core/RunRecorder.h"
#include "core/Settings.h"
#include "core/Translations.h"
#include "platform/ofSoundPlayer.h"
#include "screens/OptionsScreen.h"
#include "sprites/CollectSprite.h"
#include "sprites/FireSprite.h"

namespace {

using namespace Brinmoor;
using gameflow::enterKey;

class OptionsFlowTest : public gameflow::GameFlowTest {
protected:
    // From the title menu, "Options" two entries below "Play".
    void openOptionsFromTheMenu() {
        window.begin(&app);
        run(1);
        pressKey(OF_KEY_DOWN);
        pressKey(OF_KEY_DOWN);
        ASSERT_EQ("Options",
                  app.game.menu.entries[static_cast<std::size_t>(app.game.menu.selectedEntry)].text);
        pressKey(enterKey);
        // The menu slides away as it does for the other screens.
        run(40);
        ASSERT_EQ((std::vector<std::string>{"options"}), stackNames());
    }
    // Down to the row of `item` on the page shown, then Enter.
    void choose(OptionsScreen::Item item, Action action = Action::pause) {
        OptionsScreen& o = app.options();
        for (int i = 0; i < 30; ++i) {
            const OptionsScreen::Row& row = o.rows()[static_cast<std::size_t>(o.selected)];
            if (row.item == item && (item != OptionsScreen::Item::action || row.action == action)) break;
            pressKey(OF_KEY_DOWN);
        }
        pressKey(enterKey);
    }
    bool pauseIsOpen() { return game().pauseScreen.isOpen; }
    // The last frame drew `text`.
    static bool shows(const std::string& text) {
        const std::vector<std::string> texts = drawnTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// Pause given to X on the Options screen: X pauses, P no longer does, and
// the run holds the game's own P, so it replays the same with any keys.
TEST_F(OptionsFlowTest, ARemappedPauseKeyPausesAndTheOldOneNoLonger) {
    openOptionsFromTheMenu();
    choose(OptionsScreen::Item::controls);
    ASSERT_EQ(1, app.options().page);
    choose(OptionsScreen::Item::action, Action::pause);
    ASSERT_TRUE(app.options().isWaiting());
    pressKey('r');
    EXPECT_EQ("R is taken by Restart", app.options().message) << "a taken key is refused";
    EXPECT_EQ('p', app.settings().controls.key(Action::pause));
    pressKey(enterKey);
    pressKey(OF_KEY_ESC);
    EXPECT_FALSE(app.options().isWaiting()) << "Esc cancels";
    EXPECT_EQ('p', app.settings().controls.key(Action::pause));
    pressKey(enterKey);
    pressKey('x');
    EXPECT_EQ('x', app.settings().controls.key(Action::pause));
    run(1);
    EXPECT_NE(std::string::npos, app.game.menu.keyLine.find("Esc or X  pause")) << app.game.menu.keyLine;

    // Back to the title menu, and into play.
    pressKey(OF_KEY_ESC);
    pressKey(OF_KEY_ESC);
    run(2);
    ASSERT_EQ((std::vector<std::string>{"menu"}), stackNames());
    while (app.game.menu.selectedEntry != 0) pressKey(OF_KEY_UP);
    pressKey(enterKey);
    run(LevelWorld::introFrames + 5);
    ASSERT_FALSE(world().introRunning);
    pressKey('p');
    run(1);
    EXPECT_FALSE(pauseIsOpen()) << "P no longer pauses";
    pressKey('x');
    EXPECT_TRUE(pauseIsOpen()) << "X does";
    pressKey('X');
    EXPECT_FALSE(pauseIsOpen()) << "and resumes, in either case";
    const Script recorded = app.game.recorder.finish();
    const auto keys = [&](int code) {
        return std::count_if(recorded.events.begin(), recorded.events.end(), [code](const InputEvent& e) {
            return e.kind == InputEvent::Kind::Key && e.code == code;
        });
    };
    EXPECT_EQ(2, keys('p')) << "the run holds the game's key";
    EXPECT_EQ(0, keys('x'));
    EXPECT_EQ(0, keys('X'));

    // Reset controls: P pauses again.
    app.settings().controls.reset();
    pressKey('p');
    EXPECT_TRUE(pauseIsOpen());
}

// A pad button pressed while a row waits is that action's button; the
// pad's old button for it no longer pauses.
TEST_F(OptionsFlowTest, APadButtonGivenOnTheScreenPausesInPlay) {
    openOptionsFromTheMenu();
    choose(OptionsScreen::Item::controls);
    choose(OptionsScreen::Item::action, Action::pause);
    app.padPressed(ofPadButton::Back);
    app.padReleased(ofPadButton::Back);
    EXPECT_EQ("Back is taken by Restart", app.options().message);
    pressKey(enterKey);
    app.padPressed(ofPadButton::West);
    app.padReleased(ofPadButton::West);
    run(1);
    EXPECT_EQ(static_cast<int>(ofPadButton::West), app.settings().controls.button(Action::pause));
    EXPECT_NE(std::string::npos, app.game.menu.padLine.find("X  pause")) << app.game.menu.padLine;
}

// The pointer over a row selects it and a click changes it, as the keys do;
// the Ghost row says and switches what G does.
TEST_F(OptionsFlowTest, APointerChoosesARowAndTheGhostRowMirrorsG) {
    openOptionsFromTheMenu();
    OptionsScreen& o = app.options();
    const int speedRow = 2;
    app.mouseMoved(480, o.rowTop(speedRow) + 10);
    run(1);
    EXPECT_EQ(speedRow, o.selected);
    click(480, o.rowTop(speedRow) + 10);
    run(1);
    EXPECT_EQ(80, app.settings().speed);
    EXPECT_EQ("80 % (assisted)", o.value(o.rows()[speedRow]));
    const bool shown = app.game.files.runs.ghostShown();
    choose(OptionsScreen::Item::ghost);
    EXPECT_EQ(!shown, app.game.files.runs.ghostShown());
    click(20, 20);  // beside the rows: nothing
    run(1);
    EXPECT_EQ(80, app.settings().speed);
}

// At either text size, on both pages and wherever the rows are scrolled,
// every word stays inside the 960 by 640 picture and clear of every other.
TEST_F(OptionsFlowTest, TheOptionsFitAt960x640AtEitherTextSize) {
    for (const int size : {100, 150}) {
        SCOPED_TRACE(size);
        app.settings().textSize = size;
        app.options().changed = true;
        if (size == 100) openOptionsFromTheMenu();
        run(1);
        for (const int page : {0, 1}) {
            app.options().page = page;
            const int rows = static_cast<int>(app.options().rows().size());
            for (int row = 0; row < rows; ++row) {
                app.options().selected = row;
                app.options().message = "Pause: Esc or PageDown";
                run(1);
                std::vector<ofDrawRecord> texts;
                for (const ofDrawRecord& r : ofGetRecordingRenderer().records)
                    if (r.kind == ofDrawRecord::Kind::Text) texts.push_back(r);
                ASSERT_GT(texts.size(), 6u);
                for (const ofDrawRecord& t : texts) {
                    EXPECT_GE(t.x, 0) << t.text;
                    EXPECT_LE(t.x + t.w, 960) << t.text;
                    EXPECT_GE(t.y - 0.8f * t.h, 0) << t.text;
                    EXPECT_LE(t.y, 640) << t.text;
                }
                for (std::size_t i = 0; i < texts.size(); ++i) {
                    for (std::size_t j = i + 1; j < texts.size(); ++j) {
                        const ofDrawRecord& a = texts[i];
                        const ofDrawRecord& b = texts[j];
                        // A line's shadow lies under it by design.
                        if (a.text == b.text) continue;
                        const bool sideBySide = a.x < b.x + b.w && b.x < a.x + a.w;
                        if (!sideBySide) continue;
                        EXPECT_GE(std::abs(a.y - b.y), 0.75f * std::min(a.h, b.h))
                            << "\"" << a.text << "\" and \"" << b.text << "\" on page " << page << ", row "
                            << row;
                    }
                }
            }
        }
        app.options().page = 0;
    }
}

// With outlines on, fire and stars are drawn over their own silhouettes
// (white rings, then dark), just before the sprite; with them off, not at all.
TEST_F(OptionsFlowTest, OutlinesRingFireAndStarsInTheirOwnShapes) {
    startPlaying();
    const auto outlinesDrawn = [](const std::string& picture) {
        int rings = 0;
        bool spriteAfter = false;
        for (const ofDrawRecord& r : ofGetRecordingRenderer().records) {
            if (r.kind != ofDrawRecord::Kind::Texture) continue;
            const std::string name = std::filesystem::path(r.name).filename();
            if (name == picture + " outline") rings += 1;
            if (rings > 0 && name == picture) spriteAfter = true;
        }
        return rings > 0 && spriteAfter ? rings : -rings;
    };
    for (const GameSprite* sprite : {static_cast<GameSprite*>(findObstacle<FireSprite>()),
                                     static_cast<GameSprite*>(findObstacle<CollectSprite>())}) {
        ASSERT_NE(nullptr, sprite);
        // In view: the snowflake at rest a little way beside it, the camera on it.
        const auto beside = [&] {
            body().position = Vector(sprite->x - 120, sprite->y, 1);
            body().momentum = Vector(0, 0, 0);
            body().velocity = Vector(0, 0, 0);
        };
        beside();
        run(1);
        EXPECT_EQ(0, outlinesDrawn(*sprite->currentFrameName())) << "off at first";
        app.settings().outlines = true;
        app.options().changed = true;
        beside();
        run(1);
        beside();
        run(1);
        EXPECT_GT(outlinesDrawn(*sprite->currentFrameName()), 8) << *sprite->currentFrameName();
        app.settings().outlines = false;
        app.options().changed = true;
        run(1);
    }
}

TEST_F(OptionsFlowTest, ResetControlsRestoresTheKeysAndSavesThem) {
    std::string why;
    app.settings().controls.setKey(Action::restart, 'k', why);
    openOptionsFromTheMenu();
    choose(OptionsScreen::Item::controls);
    choose(OptionsScreen::Item::resetControls);
    EXPECT_TRUE(app.settings().controls.isDefault());
    EXPECT_EQ("The controls are as they were first", app.options().message);
}

// Options from the pause: the level stands still under both, and the run
// forgets the Enter that opened them and all that was done there, so it
// replays as a pause that never left its panel.
TEST_F(OptionsFlowTest, ADetourThroughTheOptionsStaysOutOfTheRun) {
    startPlaying();
    run(5);
    pressKey('p');
    pressKey(OF_KEY_DOWN);
    pressKey(OF_KEY_DOWN);
    pressKey(enterKey);
    ASSERT_EQ((std::vector<std::string>{"gameplay", "pause", "options"}), stackNames());
    EXPECT_EQ(OptionsScreen::From::pause, app.options().from);
    const Vector position = body().position;
    pressKey(OF_KEY_RIGHT);  // the effects volume: already at the top
    pressKey(OF_KEY_DOWN);
    pressKey(OF_KEY_LEFT);  // the music volume, a step down
    EXPECT_EQ(60, app.settings().musicVolume);
    run(1);
    EXPECT_FLOAT_EQ(0.6f, ofSoundGetGroupVolume(ofSoundGroup::music)) << "at once";
    pressKey(OF_KEY_ESC);
    ASSERT_EQ((std::vector<std::string>{"gameplay", "pause"}), stackNames());
    EXPECT_EQ(2, game().pauseScreen.selected) << "the panel is as the detour left it";
    EXPECT_EQ(position.y, body().position.y) << "the level stood still";
    pressKey(OF_KEY_ESC);
    ASSERT_EQ((std::vector<std::string>{"gameplay"}), stackNames());
    const Script recorded = app.game.recorder.finish();
    for (const InputEvent& e : recorded.events) {
        EXPECT_FALSE(e.kind == InputEvent::Kind::Key && e.code == enterKey) << "the Enter that chose Options";
        EXPECT_FALSE(e.kind == InputEvent::Kind::Key && (e.code == OF_KEY_LEFT || e.code == OF_KEY_RIGHT));
    }
    const long escapes = std::count_if(
        recorded.events.begin(), recorded.events.end(),
        [](const InputEvent& e) { return e.kind == InputEvent::Kind::Key && e.code == OF_KEY_ESC; });
    EXPECT_EQ(1, escapes) << "only the Esc that resumed";
    ofSoundSetGroupVolume(ofSoundGroup::music, 1.0f);
}

// At 60 per cent the game runs the same frames: the run is marked assisted,
// and the level says so under the score.
TEST_F(OptionsFlowTest, ASlowedGameMarksItsRunAssisted) {
    app.settings().speed = 60;
    app.options().changed = true;
    startPlaying();
    run(3);
    const std::vector<std::string> texts = drawnTexts();
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "Assisted: 60 % speed"));
    const Script recorded = app.game.recorder.finish();
    EXPECT_EQ("60", recorded.assisted);
    EXPECT_NE(std::string::npos, InputScript::format(recorded).find("\nassisted 60\n"));
    Script back;
    ScriptError error;
    ASSERT_TRUE(InputScript::parse(InputScript::format(recorded), back, error)) << error.message;
    EXPECT_EQ("60", back.assisted);
}

// A run of the game's own pace says nothing of speed, as every run before.
TEST_F(OptionsFlowTest, ARunAtTheGamesOwnPaceReadsAsBefore) {
    startPlaying();
    run(3);
    const Script recorded = app.game.recorder.finish();
    EXPECT_EQ("", recorded.assisted);
    EXPECT_EQ(std::string::npos, InputScript::format(recorded).find("assisted"));
    Script old;
    ScriptError error;
    ASSERT_TRUE(InputScript::parse("level level1.xml\ndigest 0123456789abcdef\n1 key 13\n", old, error));
    EXPECT_EQ("", old.assisted);
    EXPECT_FALSE(InputScript::parse("level level1.xml\nassisted 50\n", old, error));
    EXPECT_EQ("the assisted speed \"50\" is not 80 or 60", error.message);
}

// Less motion: the new score shows without its flash; larger text: the
// score in a larger font.
TEST_F(OptionsFlowTest, TheLooksFollowTheSettings) {
    app.settings().reduceMotion = true;
    app.settings().textSize = 150;
    app.options().changed = true;
    startPlaying();
    run(1);
    EXPECT_TRUE(app.game.screenManager.look.reduceMotion);
    EXPECT_EQ(36, game().scoreFont.getSize());
    world().snowflake.score += 100;
    run(1);
    EXPECT_FALSE(game().scoreFlashing);
}

}  // namespace

// The build's catalogues, with the environment asking for Spanish; English
// again afterwards, for every other test.
struct Speaking {
    Speaking() {
        const char* was = std::getenv("LANGUAGE");
        before = was == nullptr ? "" : was;
        setenv("LANGUAGE", "es", 1);
        translations().useFolder(BRINMOOR_LOCALE_DIR);
    }
    ~Speaking() {
        translations().use("");
        if (before.empty())
            unsetenv("LANGUAGE");
        else
            setenv("LANGUAGE", before.c_str(), 1);
    }
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;
    std::string before;
};

// The language row speaks at once: the panel, the key line and, back on the
// title menu, its entries; "System" follows what the environment asks for.
// The settings keep the choice.
TEST_F(OptionsFlowTest, TheLanguageRowSpeaksAtOnceAndSystemFollowsTheEnvironment) {
    const Speaking speaking;
    ASSERT_EQ("", app.settings().language) << "the system's, at first";
    openOptionsFromTheMenu();
    choose(OptionsScreen::Item::language);
    run(1);
    EXPECT_EQ("en", app.settings().language);
    EXPECT_TRUE(shows("English"));
    pressKey(enterKey);
    run(1);
    EXPECT_EQ("de", translations().language());
    EXPECT_TRUE(shows("Optionen")) << "the panel's own title";
    EXPECT_TRUE(shows("Sprache"));
    EXPECT_TRUE(shows("Deutsch"));
    EXPECT_NE(std::string::npos, app.game.menu.keyLine.find("Esc oder P  Pause")) << app.game.menu.keyLine;
    EXPECT_NE(std::string::npos, Settings::format(app.settings()).find("\nlanguage de\n"));

    // Left twice, back past English to the system's.
    pressKey(OF_KEY_LEFT);
    pressKey(OF_KEY_LEFT);
    run(1);
    EXPECT_EQ("", app.settings().language);
    EXPECT_EQ("es", translations().language()) << "LANGUAGE asks for Spanish";
    EXPECT_TRUE(shows("Sistema"));
    EXPECT_NE(std::string::npos, Settings::format(app.settings()).find("\nlanguage system\n"));

    pressKey(OF_KEY_ESC);
    run(40);
    ASSERT_EQ((std::vector<std::string>{"menu"}), stackNames());
    EXPECT_TRUE(shows("Jugar")) << "the title menu's entries";
    EXPECT_EQ("Play", app.game.menu.entries[0].text) << "an entry's own name stays English";
}

// Picked from the pause, a language speaks on the pause's panel and in the
// level under it: its signs and its score, made once as it loaded.
TEST_F(OptionsFlowTest, ALanguagePickedFromThePauseSpeaksInTheLevelAtOnce) {
    const Speaking speaking;
    startPlaying();
    ofSoundSetMuted(true);
    run(5);
    EXPECT_TRUE(shows("Sound off"));
    pressKey('p');
    pressKey(OF_KEY_DOWN);
    pressKey(OF_KEY_DOWN);
    pressKey(enterKey);
    ASSERT_EQ((std::vector<std::string>{"gameplay", "pause", "options"}), stackNames());
    choose(OptionsScreen::Item::language);
    pressKey(enterKey);
    ASSERT_EQ("de", translations().language());
    pressKey(OF_KEY_ESC);
    run(1);
    EXPECT_TRUE(shows("Weiter")) << "the pause's Resume";
    pressKey(OF_KEY_ESC);
    ASSERT_EQ((std::vector<std::string>{"gameplay"}), stackNames());
    run(1);
    EXPECT_TRUE(shows("Ton aus"));
    EXPECT_FALSE(shows("Sound off"));
    EXPECT_TRUE(shows("Punkte: " + std::to_string(world().snowflake.score)));
}

// The leaderboard is named on its page of the Options screen, typed as text:
// the letters go into the row and not to the game (M does not mute), what
// the leaderboard would refuse is refused there and then, Esc leaves the
// row as it was, and what is kept turns the leaderboard on at once and
// stays in the settings file.
TEST_F(OptionsFlowTest, TheLeaderboardIsNamedByTypingAndTurnsOnAtOnce) {
    const testdata::TempDataDir temp;
    const std::string folder = temp.path() + "player";
    std::filesystem::create_directories(folder);
    app.settings().load(folder);
    std::vector<std::pair<std::string, std::string>> connected;
    app.connectLeaderboard = [&](const std::string& server, const std::string& player) {
        connected.emplace_back(server, player);
    };
    const auto type = [&](const std::string& text) {
        for (const char c : text) {
            const char typed[2] = {c, '\0'};
            app.keyPressed(c);
            app.textTyped(typed);
            run(1);
            app.keyReleased(c);
        }
    };
    openOptionsFromTheMenu();
    EXPECT_TRUE(connected.empty()) << "no server is named yet";
    choose(OptionsScreen::Item::leaderboard);
    ASSERT_EQ(2, app.options().page);
    choose(OptionsScreen::Item::server);
    ASSERT_TRUE(app.options().isTyping());
    const bool ghost = app.game.files.runs.ghostShown();
    type("ftp://game.example");
    pressKey(enterKey);
    EXPECT_TRUE(app.options().isTyping()) << "a refused address stays to be mended";
    EXPECT_NE(std::string::npos, app.options().message.find("http://")) << app.options().message;
    pressKey(OF_KEY_ESC);
    EXPECT_FALSE(app.options().isTyping());
    EXPECT_EQ("", app.settings().server) << "Esc leaves the row as it was";
    EXPECT_FALSE(ofSoundGetMuted()) << "the m typed was the text's";
    EXPECT_EQ(ghost, app.game.files.runs.ghostShown()) << "and so was the g";

    pressKey(enterKey);
    type("http://game.example:8080 ");
    pressKey(enterKey);
    EXPECT_FALSE(app.options().isTyping());
    EXPECT_EQ("http://game.example:8080", app.settings().server);
    run(1);
    ASSERT_EQ(1u, connected.size());
    EXPECT_EQ("http://game.example:8080", connected[0].first);

    choose(OptionsScreen::Item::player);
    type("Ada Lovelace, of the long winter nights");
    pressKey(enterKey);
    EXPECT_EQ("Ada Lovelace, of the long winter", app.settings().player) << "32 characters at most";
    run(1);
    ASSERT_EQ(2u, connected.size());
    EXPECT_EQ("Ada Lovelace, of the long winter", connected[1].second);

    Settings kept;
    kept.load(folder);
    EXPECT_EQ("http://game.example:8080", kept.server);
    EXPECT_EQ("Ada Lovelace, of the long winter", kept.player);

    // Emptied, the row names no server, and the leaderboard is off.
    choose(OptionsScreen::Item::server);
    for (int i = 0; i < 40; ++i) pressKey(OF_KEY_BACKSPACE);
    pressKey(enterKey);
    EXPECT_EQ("", app.settings().server);
    run(1);
    EXPECT_EQ(2u, connected.size()) << "no server: nothing to connect";
    EXPECT_FALSE(app.game.leaderboard.enabled());
}

// A server given for the run (--server) stands in for the one the Options
// screen keeps, which then changes nothing until the next start.
TEST_F(OptionsFlowTest, AServerGivenForTheRunStandsInForTheKeptOne) {
    std::vector<std::string> connected;
    app.connectLeaderboard = [&](const std::string& server, const std::string&) {
        connected.push_back(server);
    };
    app.serverGiven = "http://given.example";
    app.settings().server = "http://kept.example";
    window.begin(&app);
    run(1);
    ASSERT_EQ(std::vector<std::string>{"http://given.example"}, connected);
    app.settings().server = "http://other.example";
    app.options().changed = true;
    run(2);
    EXPECT_EQ(std::vector<std::string>{"http://given.example"}, connected);
}
