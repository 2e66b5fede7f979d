#include "screens/GameplayScreen.h"

#include <string>

#include "platform/ofGraphics.h"

namespace Brinmoor {

GameplayScreen::GameplayScreen() {
    transitionOnTime = 500;
    transitionOffTime = 500;
}

GameplayScreen::GameplayScreen(const LevelData& data) : GameplayScreen() {
    levelData = data;
}

void GameplayScreen::loadContent() {
    LevelWorld::prefetchTextures();
    world.loadIntroMusic();
    world.loadTiles(levelData);
    world.setUpLevel(levelData, manager);
    scoreFlashFont.loadFont("Fonts//Stanberry.ttf", 30, true, true, false, 0.3f, 72);
    scoreFont.loadFont("Fonts//Stanberry.ttf", 24, true, true, false, 0.3f, 72);
    scoreFlashFrames = 0;
}

void GameplayScreen::update(int frame, bool, bool coveredByOtherScreen) {
    // Under an overlay the level stands still.
    if (!coveredByOtherScreen) world.update(frame);
    if (!world.introRunning) showScore = true;
}

void GameplayScreen::handleInput(InputState& input) {
    RigidBody* body = world.snowflake.body;
    const Vector camera(world.camera.x, world.camera.y, 0);
    if (body != nullptr) {
        // Whole-pixel halves, as the collision system takes the centre.
        const int halfWidth = world.snowflake.width / 2;
        const int halfHeight = world.snowflake.height / 2;
        const Vector centre(body->position.x + halfWidth, body->position.y + halfHeight, 0);
        const Vector impulse = input.takeClickImpulse(centre, camera);
        const bool pushed = impulse.x != 0 || impulse.y != 0 || impulse.z != 0;
        // A press during the intro is taken but moves nothing.
        if (pushed && !world.introRunning) {
            body->momentum = body->momentum + impulse;
            if (body->momentum.length() > LevelWorld::maxMomentum) {
                body->momentum.normalize();
                body->momentum = body->momentum * LevelWorld::maxMomentum;
            }
            body->velocity = body->momentum / body->mass;
        }
    }
    // The marker stays on the pressed level point while the camera scrolls.
    tapMarker = input.mousePosition(camera);
    if (tapMarker.x != 0 || tapMarker.y != 0 || tapMarker.z != 0) tapMarker = tapMarker - camera;
}

void GameplayScreen::draw(int) {
    world.draw();
    if (showScore) drawScore();
    if (tapMarker.x != 0 || tapMarker.y != 0 || tapMarker.z != 0) {
        ofSetColor(ofColor(0, 255), 40);
        ofCircle(static_cast<float>(tapMarker.x), static_cast<float>(tapMarker.y), 20);
    }
}

void GameplayScreen::drawScore() {
    const int score = world.snowflake.score;
    const std::string text = "Score: " + std::to_string(score);
    if (score != lastScore) {
        lastScore = score;
        scoreFlashFrames = scoreFlashDraws;
    }
    if (scoreFlashFrames > 0) {
        scoreFlashFrames -= 1;
        ofSetColor(0, 160, 255, 255);
        scoreFlashFont.drawString(text, 26, 26);
    } else {
        ofSetColor(0, 80, 255, 255);
        scoreFont.drawString(text, 30, 30);
    }
}

}  // namespace Brinmoor
