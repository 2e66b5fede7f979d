// What the window's OpenGL charges for covering the screen: the shipped
// level's first tiles with background and foreground drawn one over the
// other (every picture blended, bilinear filtering), beside variants a change
// in the renderer could choose, each for a few seconds of paced frames. The
// game now paints each foreground into its background when the tile is read,
// so it draws close to the "backgrounds only" case. On a software OpenGL the
// pixels drawn, not the calls made, set the frame's cost; these figures say
// which of them are worth saving.
//
// Usage: brinmoor_window_fill [frames per case, default 240] [case number]
// With a case number (1 is the first) only that case runs: with 3600 frames,
// the floor under a minute of play's count of frames over 16.7 ms.
// Run under a display (scripts/bench starts Xvfb when there is none).
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "../PlayScript.h"
#include "platform/desktop/ofAppSDLWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofBaseApp.h"
#include "platform/ofGraphics.h"
#include "platform/ofImage.h"
#include "platform/ofUtils.h"

namespace {

struct Case {
    const char* name;
    bool sky;                 // one window-sized picture, like the title menu and the intro
    bool backgrounds;         // the opaque tile backgrounds
    bool blendBackgrounds;    // ... drawn with blending on, as the game does
    bool foregrounds;         // the mostly transparent ground pictures, always blended
    bool nearest;             // nearest-texel sampling instead of bilinear
    bool opaqueSky;           // the sky drawn unblended: the floor of covering the window once
};

const Case cases[] = {
    {"clear and swap only", false, false, false, false, false, false},
    {"one full-window opaque picture", true, false, false, false, true, true},
    {"sky picture, blended (title menu, intro)", true, false, false, false, false, false},
    {"tiles, foreground over background", false, true, true, true, false, false},
    {"tiles, opaque backgrounds unblended", false, true, false, true, false, false},
    {"tiles, nearest sampling", false, true, true, true, true, false},
    {"tiles, unblended backgrounds and nearest", false, true, false, true, true, false},
    {"backgrounds only, unblended", false, true, false, false, false, false},
};
constexpr int caseCount = sizeof(cases) / sizeof(cases[0]);

class FillApp : public ofBaseApp {
public:
    FillApp(int frames, std::vector<int> chosen) : framesPerCase(frames), chosen(std::move(chosen)) {}

    void setup() override {
        ofSetFrameRate(60);
        ofBackground(255, 255, 255);
        if (const auto* name = glGetString(GL_RENDERER)) renderer = reinterpret_cast<const char*>(name);
        sky.loadImage("Textures/skybg2.png");
        // The tiles under the camera where play begins, one row and column
        // more than the window needs, as the game's visible range gives.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                const std::string cell = std::to_string(r) + std::to_string(c) + ".png";
                backgrounds.emplace_back().loadImage("Levels/Snowdrift/background" + cell);
                foregrounds.emplace_back().loadImage("Levels/Snowdrift/map" + cell);
            }
        times.resize(chosen.size());
    }

    void update() override {
        if (frame / framesPerCase >= static_cast<int>(chosen.size())) ofRequestClose();
    }

    void draw() override {
        const int index = frame / framesPerCase;
        if (index >= static_cast<int>(chosen.size())) return;
        const Case& c = cases[chosen[index]];
        ofSetColor(255, 255, 255, 255);
        if (c.sky) {
            if (c.opaqueSky)
                ofDisableAlphaBlending();
            else
                ofEnableAlphaBlending();
            show(sky, 0, 0, c.nearest);
        }
        if (c.backgrounds) {
            if (c.blendBackgrounds)
                ofEnableAlphaBlending();
            else
                ofDisableAlphaBlending();
            for (int i = 0; i < 6; ++i) show(backgrounds[i], 500 * (i % 3), 500 * (i / 3), c.nearest);
        }
        if (c.foregrounds) {
            ofEnableAlphaBlending();
            for (int i = 0; i < 6; ++i) show(foregrounds[i], 500 * (i % 3), 500 * (i / 3), c.nearest);
        }
        ofDisableAlphaBlending();
    }

    void timed(double ms) {
        const int index = frame / framesPerCase;
        // The first frames of a case make its textures and settle; skip them.
        if (index < static_cast<int>(chosen.size()) && frame % framesPerCase >= 10) times[index].push_back(ms);
        ++frame;
    }

    std::vector<std::vector<double>> times;
    std::string renderer;

private:
    static void show(ofImage& image, int x, int y, bool nearest) {
        ofTexture& t = image.getTextureReference();
        const unsigned int id = t.getGLId();
        glBindTexture(GL_TEXTURE_2D, id);
        const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        // Straight to OpenGL: the game's renderer picks the sampling and the
        // blending by itself, and each case here asks for its own.
        const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
        const float x1 = x0 + t.getWidth(), y1 = y0 + t.getHeight();
        glEnable(GL_TEXTURE_2D);
        glColor4ub(255, 255, 255, 255);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(x0, y0);
        glTexCoord2f(1, 0);
        glVertex2f(x1, y0);
        glTexCoord2f(1, 1);
        glVertex2f(x1, y1);
        glTexCoord2f(0, 1);
        glVertex2f(x0, y1);
        glEnd();
        glDisable(GL_TEXTURE_2D);
    }

    int framesPerCase;
    std::vector<int> chosen;  // indices into cases, in the order they run
    int frame = 0;
    ofImage sky;
    std::vector<ofImage> backgrounds;
    std::vector<ofImage> foregrounds;
};

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(30, std::atoi(argv[1])) : 240;
    std::vector<int> chosen;
    const int only = argc > 2 ? std::atoi(argv[2]) : 0;
    if (only >= 1 && only <= caseCount) {
        chosen.push_back(only - 1);
    } else {
        if (argc > 2) std::printf("no case %s: running all %d\n", argv[2], caseCount);
        for (int i = 0; i < caseCount; ++i) chosen.push_back(i);
    }
    ofSetDataPathRoot(BRINMOOR_DATA_DIR);
    ofAppSDLWindow window;
    ofSetupOpenGL(&window, benchplay::windowWidth, benchplay::windowHeight, OF_WINDOW);
    if (!window.isOpen()) return 1;
    std::vector<std::vector<double>> times;
    std::string renderer;
    // The kit deletes the app when the loop ends; exit() hands the times out.
    struct Keep : FillApp {
        using FillApp::FillApp;
        std::vector<std::vector<double>>* out = nullptr;
        std::string* name = nullptr;
        void exit() override {
            *out = times;
            *name = renderer;
        }
    };
    auto* app = new Keep(frames, chosen);
    app->out = &times;
    app->name = &renderer;
    window.onFrameTimed = [app](double ms) { app->timed(ms); };
    ofRunApp(app);
    window.onFrameTimed = nullptr;

    std::printf("window fill: %s, %dx%d, update + draw + swap per frame, %d frames a case\n", renderer.c_str(),
                benchplay::windowWidth, benchplay::windowHeight, frames);
    for (std::size_t i = 0; i < chosen.size() && i < times.size(); ++i) {
        const benchplay::Summary s = benchplay::summarise(times[i]);
        const auto over = std::count_if(times[i].begin(), times[i].end(), [](double ms) { return ms > 16.7; });
        std::printf("  %-44s p50 %7.3f ms   p99 %7.3f ms   mean %7.3f ms   max %7.3f ms   over 16.7 ms: %td of %zu\n",
                    cases[chosen[i]].name, s.p50, s.p99, s.mean, s.max, over, times[i].size());
    }
    return 0;
}
