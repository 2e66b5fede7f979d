// Every screen in the pseudo-language (po/pseudo: each line 40 % longer,
// with accents), at either text size: the first level's replay through its
// story, hints, play and end, then the level select and a best run watched
// from it, the credits, both pages
// of the options, the pause and the journey's end. Each drawn line is
// measured as the renderer sets it (the kit's font measuring): inside the
// picture, inside the panel it stands on, and clear of the other lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "SimApp.h"
#include "core/InputScript.h"
#include "core/TextureCache.h"
#include "core/Translations.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofImage.h"
#include "platform/ofRenderer.h"
#include "platform/ofUtils.h"
#include "screens/MenuScreen.h"
#include "screens/TitleMenu.h"

using namespace Brinmoor;

namespace {

struct Box {
    float x, y, w, h;
    bool holds(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// What is wrong with a frame's lines, one sentence each ("" for nothing).
std::vector<std::string> faultsOf(const std::vector<ofDrawRecord>& records) {
    std::vector<Box> boxes;
    std::vector<const ofDrawRecord*> lines;
    for (const ofDrawRecord& r : records) {
        if (r.kind == ofDrawRecord::Kind::Texture && r.name.rfind("panel ", 0) == 0)
            boxes.push_back({r.x, r.y, r.w, r.h});
        if (r.kind == ofDrawRecord::Kind::Text && r.text.find_first_not_of(' ') != std::string::npos)
            lines.push_back(&r);
    }
    std::vector<std::string> faults;
    const auto say = [&](const ofDrawRecord& t, const std::string& what) {
        faults.push_back("\"" + t.text + "\" " + what);
    };
    // A panel's rounded edge takes a few pixels.
    constexpr float edge = 4;
    for (const ofDrawRecord* t : lines) {
        const float left = t->x, right = t->x + t->w;
        // Capitals reach about six tenths of the line's height above the baseline.
        const float top = t->y - 0.6f * t->h;
        if (left < 0 || right > 960 || top < 0 || t->y > 640)
            say(*t, "leaves the picture (" + std::to_string(left) + " to " + std::to_string(right) + ")");
        // The panel it stands on: the smallest under the line's start.
        const float ax = t->x + std::min(t->w / 2, 16.0f);
        const float ay = t->y - 0.3f * t->h;
        const Box* on = nullptr;
        for (const Box& b : boxes)
            if (b.holds(ax, ay) && (on == nullptr || b.w * b.h < on->w * on->h)) on = &b;
        if (on != nullptr && (left < on->x + edge || right > on->x + on->w - edge))
            say(*t, "is wider than its panel (" + std::to_string(left) + " to " + std::to_string(right) +
                        " on " + std::to_string(on->x) + " to " + std::to_string(on->x + on->w) + ")");
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const ofDrawRecord& a = *lines[i];
            const ofDrawRecord& b = *lines[j];
            // A line's shadow and ring are the line again.
            if (a.text == b.text) continue;
            const bool sideBySide = a.x < b.x + b.w && b.x < a.x + a.w;
            if (sideBySide && std::abs(a.y - b.y) < 0.6f * std::min(a.h, b.h))
                say(a, "runs into \"" + b.text + "\"");
        }
    return faults;
}

class PseudoLayoutTest : public testing::TestWithParam<std::tuple<const char*, int>> {
protected:
    void SetUp() override {
        ofSetDataPathRoot(BRINMOOR_DATA_DIR);
        translations().useFolder(BRINMOOR_LOCALE_DIR);
        ASSERT_TRUE(translations().use(std::get<0>(GetParam())));
        TextureCache::reset();
    }
    void TearDown() override {
        app.reset();
        window.reset();
        ofClearPrefetchedImages();
        TextureCache::reset();
        translations().use("");
    }

    void start(const Script& script) {
        window = std::make_unique<ofAppHeadlessWindow>();
        ofSetupOpenGL(window.get(), 960, 640, OF_WINDOW);
        app = std::make_unique<Sim::SimApp>(script.events);
        app->game.files.settings.textSize = std::get<1>(GetParam());
        window->begin(app.get());
    }
    // A frame, and what is wrong with its lines, where it was seen.
    void frame() {
        window->runFrame();
        const std::string where = app->shownState();
        shown.insert(where);
        for (std::string fault : faultsOf(ofGetRecordingRenderer().records)) {
            // Once for every clock and score that shows it.
            std::replace_if(
                fault.begin(), fault.end(), [](char c) { return c >= '0' && c <= '9'; }, '#');
            faults.insert(where + ": " + fault);
        }
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    void key(int code) {
        app->keyPressed(code);
        frame();
        app->keyReleased(code);
        frame();
    }
    Game& game() { return app->game; }

    std::unique_ptr<ofAppHeadlessWindow> window;
    std::unique_ptr<Sim::SimApp> app;
    std::set<std::string> faults;
    std::set<std::string> shown;
};

}  // namespace

TEST_P(PseudoLayoutTest, EveryLineOfEveryScreenFitsItsBox) {
    std::ifstream in(std::string(BRINMOOR_SOURCE_DIR) + "/tests/replays/level1.txt");
    Script script;
    ScriptError error;
    ASSERT_TRUE(InputScript::parse(in, script, error)) << error.message;
    start(script);
    // The story, the tutorial's hints, play, the level's end and the menu.
    frames(2456);
    ASSERT_EQ("menu", app->shownState());

    openLevelSelect(game());
    frames(60);
    for (int i = 0; i < 5; ++i) key(OF_KEY_DOWN);
    // The first level's best run watched, under its banner.
    for (int i = 0; i < 5; ++i) key(OF_KEY_UP);
    key('b');
    ASSERT_TRUE(game().replay.isWatching());
    frames(120);
    game().replay.leave(game().screenManager, game().input);

    returnToTitleMenu(game());
    frames(40);
    onCredits(game().menu);
    frames(60);

    returnToTitleMenu(game());
    frames(40);
    onOptions(game().menu);
    frames(40);
    // Every row selected in turn, the page scrolled to its end, then the
    // page of controls with a row waiting for its key.
    const auto rows = static_cast<int>(game().menu.options.rows().size());
    for (int i = 0; i < rows; ++i) key(OF_KEY_DOWN);
    game().menu.options.page = 1;
    game().menu.options.selected = 0;
    key(OF_KEY_RETURN);
    ASSERT_TRUE(game().menu.options.isWaiting());
    frames(2);
    key(OF_KEY_ESC);
    for (int i = 0; i < static_cast<int>(game().menu.options.rows().size()); ++i) key(OF_KEY_DOWN);
    // The leaderboard's page, with an address longer than its row typed in.
    game().menu.options.page = 2;
    game().menu.options.selected = 0;
    key(OF_KEY_RETURN);
    ASSERT_TRUE(game().menu.options.isTyping());
    app->textTyped("http://a-rather-long-leaderboard-address.example.org:8080/boards/winter");
    frames(2);
    key(OF_KEY_RETURN);
    for (int i = 0; i < static_cast<int>(game().menu.options.rows().size()); ++i) key(OF_KEY_DOWN);

    // The card that opens a level, its play with the clock and the score,
    // and the pause.
    ASSERT_TRUE(playLevelNow(game(), "level2.xml", GameplayScreen::Opening::card));
    frames(30);
    key(OF_KEY_RETURN);
    frames(60);
    // The level's first hint comes at once; a click goes on.
    for (int i = 0; i < 3 && app->shownState() == "hint"; ++i) {
        app->mousePressed(480, 320, 0);
        frame();
        app->mouseReleased(480, 320, 0);
        frames(3);
    }
    key('p');
    frames(30);
    key(OF_KEY_DOWN);

    game().screenManager.clearAll();
    game().screenManager.addScreen(game().menu.ending);
    frames(60);

    for (const char* state :
         {"menu", "intro", "play", "hint", "level-complete", "levels", "credits", "options", "pause"})
        EXPECT_EQ(1u, shown.count(state)) << "never showed " << state;
    std::string all;
    for (const std::string& fault : faults) all += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " lines do not fit:" << all;
}

// The pseudo-language's longer lines, the shipped languages' own (a short
// English word can grow by more than two fifths) and English.
INSTANTIATE_TEST_SUITE_P(LanguagesAndTextSizes, PseudoLayoutTest,
                         testing::Combine(testing::Values("qps", "de", "fr", "es", "en"),
                                          testing::Values(100, 150)),
                         [](const testing::TestParamInfo<PseudoLayoutTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param)) + "_at_" +
                                    std::to_string(std::get<1>(info.param));
                         });
