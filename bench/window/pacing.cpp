// Frame pacing of the real window loop: runs 600 frames at 60 a second in a
// an SDL window and reports the elapsed time and the frame intervals.
// Run under a display (scripts/bench starts Xvfb when there is none).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/desktop/ofAppSDLWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofBaseApp.h"
#include "platform/ofGraphics.h"

namespace {
using Clock = std::chrono::steady_clock;

class PacingApp : public ofBaseApp {
public:
    explicit PacingApp(int frames) : target(frames) {}
    void setup() override {
        ofSetFrameRate(60);
        ofBackground(30, 40, 80);
    }
    void update() override {
        stamps.push_back(Clock::now());
        if (static_cast<int>(stamps.size()) > target) ofRequestClose();
    }
    void draw() override { ofCircle(480, 320, 40); }

    int target;
    std::vector<Clock::time_point> stamps;
};
}  // namespace

int main() {
    ofAppSDLWindow window;
    ofSetupOpenGL(&window, 960, 640, OF_WINDOW);
    if (!window.isOpen()) return 1;
    // The kit owns and deletes the app when the loop ends; exit() hands the
    // stamps out before that.
    std::vector<Clock::time_point> stamps;
    struct Keep : PacingApp {
        using PacingApp::PacingApp;
        std::vector<Clock::time_point>* out = nullptr;
        void exit() override { *out = stamps; }
    };
    auto* app = new Keep(600);
    app->out = &stamps;
    ofRunApp(app);
    if (stamps.size() < 601) return 1;
    // 600 intervals between 601 update stamps.
    double worst = 0, best = 1e9;
    for (std::size_t i = 1; i < 601; ++i) {
        const double ms = std::chrono::duration<double, std::milli>(stamps[i] - stamps[i - 1]).count();
        worst = std::max(worst, ms);
        best = std::min(best, ms);
    }
    const double elapsed = std::chrono::duration<double>(stamps[600] - stamps[0]).count();
    std::printf("window pacing: 600 frames in %.3f s (ideal 10.000 s), mean %.3f ms, best %.3f ms, worst %.3f ms\n",
                elapsed, elapsed * 1000.0 / 600.0, best, worst);
    return 0;
}
