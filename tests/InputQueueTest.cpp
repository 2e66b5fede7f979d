#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofBaseApp.h"
#include "platform/ofInputQueue.h"

namespace {

using Kind = ofInputEvent::Kind;

ofInputEvent key(int frame, int code, Kind kind = Kind::KeyDown) {
    ofInputEvent e;
    e.frame = frame;
    e.kind = kind;
    e.code = code;
    return e;
}

// What reached the app, one word an event: "frame:callback(arguments)".
class LoggingApp : public ofBaseApp {
public:
    void update() override { frame += 1; }
    void keyPressed(int k) override { note("key(" + std::to_string(k) + ")"); }
    void keyReleased(int k) override { note("keyup(" + std::to_string(k) + ")"); }
    void mousePressed(int x, int y, int b) override { note("press(" + xy(x, y, b) + ")"); }
    void mouseReleased(int x, int y, int b) override { note("release(" + xy(x, y, b) + ")"); }
    void padPressed(ofPadButton b) override { note("pad(" + std::to_string(static_cast<int>(b)) + ")"); }
    void padReleased(ofPadButton b) override { note("padup(" + std::to_string(static_cast<int>(b)) + ")"); }
    void padStickMoved(float x, float y) override {
        note("stick(" + std::to_string(x) + ")" + std::to_string(y));
    }
    void windowFocusLost() override { note("focus-lost"); }

    int frame = 0;
    std::vector<std::string> seen;

private:
    static std::string xy(int x, int y, int b) {
        return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(b);
    }
    // Delivered before the update, so the frame it arrives before.
    void note(const std::string& what) { seen.push_back(std::to_string(frame + 1) + ":" + what); }
};

}  // namespace

// Frame order first, then the order of queueing, however the pushes came;
// a frame already past is no reason to drop an event.
TEST(InputQueue, DeliversByFrameThenInTheOrderQueued) {
    struct Case {
        const char* what;
        std::vector<ofInputEvent> pushed;
        std::vector<std::vector<int>> byFrame;  // the codes delivered at frames 1, 2, 3, 4
    };
    const Case cases[] = {
        {"in order", {key(1, 10), key(2, 20), key(2, 21), key(4, 40)}, {{10}, {20, 21}, {}, {40}}},
        {"a later push for an earlier frame goes before",
         {key(4, 40), key(2, 20), key(3, 30), key(2, 21)},
         {{}, {20, 21}, {30}, {40}}},
        {"frames 0 and below arrive before the first update, in frame order",
         {key(0, 1), key(-5, 2), key(1, 3)},
         {{2, 1, 3}, {}, {}, {}}},
        {"nothing queued", {}, {{}, {}, {}, {}}},
    };
    for (const Case& c : cases) {
        ofInputQueue queue;
        for (const ofInputEvent& e : c.pushed) queue.push(e);
        for (std::size_t frame = 1; frame <= c.byFrame.size(); ++frame) {
            std::vector<int> codes;
            queue.deliverDue(static_cast<int>(frame),
                             [&codes](const ofInputEvent& e) { codes.push_back(e.code); });
            EXPECT_EQ(c.byFrame[frame - 1], codes) << c.what << ", frame " << frame;
        }
        EXPECT_TRUE(queue.empty()) << c.what;
    }
}

TEST(InputQueue, AnEventForAFramePastArrivesAtTheNextBoundary) {
    ofInputQueue queue;
    std::vector<int> codes;
    const auto take = [&codes](const ofInputEvent& e) { codes.push_back(e.code); };
    queue.deliverDue(5, take);
    queue.push(key(3, 30));
    queue.push(key(7, 70));
    EXPECT_EQ(7, queue.lastFrame());
    queue.deliverDue(6, take);
    EXPECT_EQ(std::vector<int>{30}, codes);
    EXPECT_EQ(1u, queue.size());
    queue.clear();
    EXPECT_EQ(0, queue.lastFrame());
}

// A delivery that queues more (a replay ending in a key, say) does not
// disturb the events it is delivered among.
TEST(InputQueue, ADeliveryMayQueueMore) {
    ofInputQueue queue;
    queue.push(key(1, 1));
    queue.push(key(2, 2));
    std::vector<int> codes;
    queue.deliverDue(1, [&](const ofInputEvent& e) {
        codes.push_back(e.code);
        if (e.code == 1) queue.push(key(2, 3));
    });
    queue.deliverDue(2, [&](const ofInputEvent& e) { codes.push_back(e.code); });
    EXPECT_EQ((std::vector<int>{1, 2, 3}), codes);
}

TEST(InputQueue, EachKindReachesItsCallback) {
    LoggingApp app;
    std::vector<ofInputEvent> events(8);
    events[0] = key(1, 13);
    events[1] = key(1, 13, Kind::KeyUp);
    events[2].kind = Kind::MouseDown;
    events[2].x = 4;
    events[2].y = 5;
    events[2].button = 2;
    events[3].kind = Kind::MouseUp;
    events[3].x = 6;
    events[3].y = 7;
    events[4] = key(1, static_cast<int>(ofPadButton::Start), Kind::PadDown);
    events[5] = key(1, static_cast<int>(ofPadButton::Start), Kind::PadUp);
    events[6].kind = Kind::PadStick;
    events[6].stickX = 0.5f;
    events[6].stickY = -1.0f;
    events[7].kind = Kind::FocusLost;
    for (const ofInputEvent& e : events) ofDeliverInput(app, e);
    const std::vector<std::string> expected = {"1:key(13)",
                                               "1:keyup(13)",
                                               "1:press(4,5,2)",
                                               "1:release(6,7,0)",
                                               "1:pad(5)",
                                               "1:padup(5)",
                                               "1:stick(0.500000)-1.000000",
                                               "1:focus-lost"};
    EXPECT_EQ(expected, app.seen);
}

// The headless loop takes events for any frame at any time: one given
// after the loop began, for a frame before one already waiting, still comes
// at its own frame (it used to wait behind the later one).
TEST(InputQueue, TheHeadlessLoopDeliversEventsGivenWhileItRuns) {
    ofAppHeadlessWindow window;
    ofSetupOpenGL(&window, 960, 640, OF_WINDOW);
    LoggingApp app;
    window.keyAt(2, 20, true);
    window.begin(&app);
    window.runFrame();
    window.keyAt(5, 50, true);
    window.keyAt(3, 30, true);
    window.mouseAt(3, 100, 200, true);
    window.mouseAt(3, 100, 200, true, 4);  // a wheel step: never a press
    for (int i = 0; i < 5; ++i) window.runFrame();
    const std::vector<std::string> expected = {"2:key(20)", "3:key(30)", "3:press(100,200,0)", "5:key(50)"};
    EXPECT_EQ(expected, app.seen);
}
