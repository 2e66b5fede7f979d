#pragma once

#include "core/InputState.h"
#include "core/OnScreenButtons.h"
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

    int frameNumber = 0;
    Brinmoor::InputState input;
    Brinmoor::ScreenManager screenManager;
    Brinmoor::OnScreenButtons buttons;

private:
    // The buttons that mean something on the screens now on the stack.
    void chooseButtons();
    void noteButtonKey();
};
