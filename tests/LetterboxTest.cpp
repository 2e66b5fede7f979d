// Where the game's 960 by 640 picture sits in windows of other sizes, and
// which game pixel a window pixel shows.

#include <gtest/gtest.h>

#include "platform/ofLetterbox.h"

namespace {

TEST(Letterbox, ThePictureKeepsItsShapeAndIsCentred) {
    struct Case {
        int windowWidth, windowHeight;
        int x, y, width, height;
    } cases[] = {
        {960, 640, 0, 0, 960, 640},        // the window the game asks for
        {1920, 1280, 0, 0, 1920, 1280},    // twice as large, no bars
        {1280, 800, 40, 0, 1200, 800},     // wider: bars left and right
        {960, 1000, 0, 180, 960, 640},     // taller: bars above and below
        {1920, 1080, 150, 0, 1620, 1080},  // a full-HD screen
        {480, 320, 0, 0, 480, 320},        // smaller than the game
        {1001, 700, 0, 16, 1001, 667},     // odd sizes round to whole pixels
        {0, 640, 0, 0, 0, 0},              // a minimised window shows nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight);
        const ofLetterbox box = ofFitLetterbox(960, 640, c.windowWidth, c.windowHeight);
        EXPECT_EQ(c.x, box.x);
        EXPECT_EQ(c.y, box.y);
        EXPECT_EQ(c.width, box.width);
        EXPECT_EQ(c.height, box.height);
    }
}

TEST(Letterbox, WindowPixelsMapToTheGamePixelUnderThemAndBarsToNothing) {
    struct Case {
        int windowWidth, windowHeight, pressX, pressY;
        bool onPicture;
        int gameX, gameY;
    } cases[] = {
        {960, 640, 0, 0, true, 0, 0},
        {960, 640, 959, 639, true, 959, 639},
        {960, 640, 960, 100, false, 0, 0},  // just past the right edge
        {1920, 1280, 1, 1, true, 0, 0},     // a game pixel is 2 by 2 here
        {1920, 1280, 2, 3, true, 1, 1},
        {1920, 1280, 1919, 1279, true, 959, 639},
        {1280, 800, 39, 400, false, 0, 0},      // the left bar's last column
        {1280, 800, 40, 400, true, 0, 320},     // the picture's first
        {1280, 800, 640, 400, true, 480, 320},  // centre to centre
        {1280, 800, 1239, 799, true, 959, 639},
        {1280, 800, 1240, 400, false, 0, 0},  // the right bar
        {960, 1000, 480, 179, false, 0, 0},   // the top bar
        {960, 1000, 480, 180, true, 480, 0},
        {960, 1000, 480, 820, false, 0, 0},    // the bottom bar
        {480, 320, 479, 319, true, 959, 639},  // smaller: every other pixel
        {1280, 800, -5, 400, false, 0, 0},     // outside the window
        {0, 0, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.windowWidth << "x" << c.windowHeight << " at " << c.pressX << "," << c.pressY);
        const ofLetterbox box = ofFitLetterbox(960, 640, c.windowWidth, c.windowHeight);
        int gx = -1, gy = -1;
        EXPECT_EQ(c.onPicture, box.toGame(c.pressX, c.pressY, gx, gy));
        if (c.onPicture) {
            EXPECT_EQ(c.gameX, gx);
            EXPECT_EQ(c.gameY, gy);
        } else {
            EXPECT_EQ(-1, gx) << "left alone on a bar";
        }
    }
}

// Releases are never dropped: over a bar they land on the nearest edge.
TEST(Letterbox, ClampedMappingKeepsPointsOnTheNearestEdge) {
    const ofLetterbox box = ofFitLetterbox(960, 640, 1280, 800);
    int gx = -1, gy = -1;
    box.toGameClamped(0, 400, gx, gy);
    EXPECT_EQ(0, gx);
    EXPECT_EQ(320, gy);
    box.toGameClamped(5000, -20, gx, gy);
    EXPECT_EQ(959, gx);
    EXPECT_EQ(0, gy);
    box.toGameClamped(640, 400, gx, gy);
    EXPECT_EQ(480, gx);
    EXPECT_EQ(320, gy);
}

}  // namespace
