// The words a player reads never reach what the game decides: the first
// level's committed replay plays frame for frame the same in every language
// the build makes, the pseudo-language's longer lines among them.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SimApp.h"
#include "core/InputScript.h"
#include "core/TextureCache.h"
#include "core/Translations.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofUtils.h"

using namespace Brinmoor;

namespace {

class TranslatedPlayTest : public testing::Test {
protected:
    void SetUp() override {
        ofSetDataPathRoot(BRINMOOR_DATA_DIR);
        translations().useFolder(BRINMOOR_LOCALE_DIR);
    }
    void TearDown() override { translations().use(""); }

    // The replay's trace, a line a frame, and the world's digest at its end.
    static std::pair<std::vector<std::string>, std::uint64_t> play(const Script& script, int frames) {
        TextureCache::reset();
        auto window = std::make_unique<ofAppHeadlessWindow>();
        ofSetupOpenGL(window.get(), 960, 640, OF_WINDOW);
        auto app = std::make_unique<Sim::SimApp>(script.events);
        std::vector<std::string> trace;
        app->onFrame = [&](const Sim::FrameReport& r) { trace.push_back(Sim::traceLine(*app, r)); };
        window->begin(app.get());
        while (app->frameNumber < frames) window->runFrame();
        const std::uint64_t digest = Sim::worldHash(*app);
        app.reset();
        window.reset();
        TextureCache::reset();
        return {trace, digest};
    }
};

}  // namespace

TEST_F(TranslatedPlayTest, TheFirstLevelsReplayPlaysTheSameInEveryLanguage) {
    std::ifstream in(std::string(BRINMOOR_SOURCE_DIR) + "/tests/replays/level1.txt");
    Script script;
    ScriptError error;
    ASSERT_TRUE(InputScript::parse(in, script, error)) << error.message;
    // Through the level's end and back to the title menu.
    constexpr int frames = 2456;
    ASSERT_TRUE(translations().use(""));
    const auto english = play(script, frames);
    ASSERT_EQ(static_cast<std::size_t>(frames), english.first.size());
    std::vector<std::string> codes = Translations::shipped();
    codes.push_back("qps");
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(translations().use(code));
        const auto translated = play(script, frames);
        ASSERT_EQ(english.first.size(), translated.first.size());
        for (std::size_t f = 0; f < english.first.size(); ++f)
            ASSERT_EQ(english.first[f], translated.first[f]) << "frame " << f + 1;
        EXPECT_EQ(english.second, translated.second);
    }
}
