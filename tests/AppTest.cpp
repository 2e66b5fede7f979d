#include <gtest/gtest.h>

#include <vector>

#include "BrinmoorApp.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofGraphics.h"
#include "platform/ofRenderer.h"
#include "screens/MenuScreen.h"

using namespace Brinmoor;

namespace {

// Records what a screen on the real application's stack sees each frame.
class WatchScreen : public GameScreen {
public:
    void update(int frame, bool, bool) override { updates.push_back(frame); }
    void handleInput(InputState& in) override {
        up.push_back(in.isMenuUp());
        select.push_back(in.isMenuSelect());
    }
    void draw(int frame) override {
        draws.push_back(frame);
        // One shape a draw gives the renderer something to record, along with the blending it was
        // drawn under.
        ofCircle(1, 1, 1);
    }

    std::vector<int> updates, draws;
    std::vector<bool> up, select;
};

// The window is new for each test, and the app, a local of the test body, is destroyed before it.
class AppTest : public testing::Test {
protected:
    void SetUp() override { ofSetupOpenGL(&window, 960, 640, OF_WINDOW); }

    ofAppHeadlessWindow window;
};

}  // namespace

TEST_F(AppTest, SetupNamesTheWindowAndStartsTheClock) {
    BrinmoorApp app;
    window.setFrameCount(5);
    window.runAppViaInfiniteLoop(&app);
    EXPECT_EQ("Brinmoor", window.getTitle());
    EXPECT_EQ(60, window.getFrameRate());
    EXPECT_EQ(960, window.getWidth());
    EXPECT_EQ(640, window.getHeight());
    EXPECT_EQ(ofColor(255, 255, 255, 255), ofGetBackgroundColor());
    EXPECT_EQ(5, app.frameNumber);
    ASSERT_EQ(1u, app.game.screenManager.screens.size());
    EXPECT_EQ(&app.game.menu, app.game.screenManager.screens[0]) << "the game opens on the title menu";
    app.game.screenManager.clearAll();
}

TEST_F(AppTest, ScreensSeeFrameOneFirstAndDrawWithTheUpdatesNumber) {
    BrinmoorApp app;
    WatchScreen watch;
    window.begin(&app);
    app.game.screenManager.addScreen(watch);
    for (int i = 0; i < 3; ++i) window.runFrame();
    EXPECT_EQ((std::vector<int>{1, 2, 3}), watch.updates);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), watch.draws);
    // Screens draw with alpha blending on, so faded pictures blend.
    ASSERT_EQ(1u, ofGetRecordingRenderer().records.size());
    EXPECT_TRUE(ofGetRecordingRenderer().records[0].blending);
}

TEST_F(AppTest, KeyEventsReachTheScreensAsFrameEdges) {
    BrinmoorApp app;
    WatchScreen watch;
    // "w" pressed and released between frames 1 and 2: seen in frame 2, as
    // a quick tap should be, and only there.
    window.keyAt(2, 'w', true);
    window.keyAt(2, 'w', false);
    // "w" held from frame 4 to frame 6: newly pressed in frame 4 only.
    window.keyAt(4, 'w', true);
    window.keyAt(7, 'w', false);
    // Enter held over frames 5 and 6: selected in both.
    window.keyAt(5, 13, true);
    window.keyAt(7, 13, false);
    // The arrow keys, special keys from 256 up, move the menus as w and s do.
    window.keyAt(3, OF_KEY_UP, true);
    window.begin(&app);
    app.game.screenManager.addScreen(watch);
    for (int i = 0; i < 7; ++i) window.runFrame();
    EXPECT_EQ((std::vector<bool>{false, true, true, true, false, false, false}), watch.up);
    EXPECT_EQ((std::vector<bool>{false, false, false, false, true, true, false}), watch.select);
}

TEST_F(AppTest, MousePressesAreRecordedInWindowPixels) {
    BrinmoorApp app;
    window.mouseAt(2, 300, 200, true, 2);
    window.mouseAt(3, 10, 10, false, 2);
    window.begin(&app);
    window.runFrame();
    EXPECT_FALSE(app.game.input.clickPending);
    window.runFrame();
    EXPECT_TRUE(app.game.input.mouseDown);
    EXPECT_EQ(300, app.game.input.mouseX);
    EXPECT_EQ(200, app.game.input.mouseY);
    window.runFrame();
    EXPECT_FALSE(app.game.input.mouseDown);
    EXPECT_TRUE(app.game.input.clickPending) << "a release does not cancel a pending click";
    EXPECT_EQ(300, app.game.input.mouseX) << "the release position is not recorded";
}

TEST_F(AppTest, EmptyStackRunsAndDrawsNothing) {
    BrinmoorApp app;
    window.begin(&app);
    app.game.screenManager.clearAll();
    int framesSeen = 0;
    window.onFrameDrawn = [&](int) {
        ++framesSeen;
        EXPECT_TRUE(ofGetRecordingRenderer().records.empty());
        EXPECT_EQ(ofColor(255, 255, 255, 255), ofGetRecordingRenderer().background);
    };
    for (int i = 0; i < 3; ++i) window.runFrame();
    EXPECT_EQ(3, framesSeen);
}
