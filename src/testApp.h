#pragma once

#include <array>

#include "core/InputState.h"
#include "core/Leaderboard.h"
#include "core/OnScreenButtons.h"
#include "core/PadControls.h"
#include "core/ScreenManager.h"
#include "platform/ofBaseApp.h"

// The application object: receives the kit's callbacks, counts frames and
// runs the screen stack. The frame number is the game's only clock.
class testApp : public ofBaseApp {
public:
    void setup() override;
    void update() override;
    void draw() override;
    void keyPressed(int key) override;
    void keyReleased(int key) override;
    void mousePressed(int x, int y, int button) override;
    void mouseReleased(int x, int y, int button) override;
    void mouseMoved(int x, int y) override;
    void windowFocusLost() override;
    void padPressed(ofPadButton button) override;
    void padReleased(ofPadButton button) override;
    void padStickMoved(float x, float y) override;

    int frameNumber = 0;
    Brinmoor::InputState input;
    Brinmoor::ScreenManager screenManager;
    Brinmoor::OnScreenButtons buttons;
    Brinmoor::PadControls pad;
    // Off unless the player named a server; it takes its answers between
    // frames and touches nothing the play decides.
    Brinmoor::Leaderboard leaderboard;

private:
    // The buttons that mean something on the screens now on the stack.
    void chooseButtons();
    void noteButtonKey();
    bool inLevel() const;
    void takeKey(int key);
    void takeKeyUp(int key);
    void takePress(int x, int y);
    void takeRelease();

    // The key each pad button's press gave, for its release: the screen may
    // have changed in between.
    std::array<int, ofPadButtonCount> padKeys = filledPadKeys();
    bool padPushing = false;
    static std::array<int, ofPadButtonCount> filledPadKeys() {
        std::array<int, ofPadButtonCount> keys{};
        keys.fill(-1);
        return keys;
    }
};
