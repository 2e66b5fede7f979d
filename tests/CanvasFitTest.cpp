// Presses on the page's canvas, mapped to game pixels with letterboxing.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "platform/ofBaseApp.h"
#include "platform/ofCanvasFit.h"
#include "platform/ofLetterbox.h"

namespace {
struct Point {
    int x, y;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const Point& p) {
    return os << "(" << p.x << ", " << p.y << ")";
}

// The game pixel under a CSS point, or (-1, -1) where the press is dropped.
Point toGame(const ofCanvasFit& f, double x, double y) {
    Point p{-1, -1};
    if (!f.toGame(x, y, p.x, p.y)) return Point{-1, -1};
    return p;
}

constexpr Point dropped{-1, -1};

// A canvas laid out at CSS size w by h, its buffer at `density` times that.
ofCanvasFit canvas(double w, double h, double density = 1) {
    return ofCanvasFit::fit(w, h, static_cast<int>(w * density), static_cast<int>(h * density), 960, 640);
}
}  // namespace

TEST(CanvasFitTest, BarsGoWhereTheCanvasHasRoomToSpare) {
    const struct {
        double w, h;
        int x, y, width, height;
    } cases[] = {
        {960, 640, 0, 0, 960, 640},        // exact
        {1920, 1280, 0, 0, 1920, 1280},    // same shape, larger
        {1920, 1080, 150, 0, 1620, 1080},  // wide screen: bars left and right
        {390, 844, 0, 292, 390, 260},      // phone upright: bars above and below
        {480, 320, 0, 0, 480, 320},
    };
    for (const auto& c : cases) {
        const ofLetterbox& box = canvas(c.w, c.h).box;
        EXPECT_EQ(c.x, box.x) << c.w << "x" << c.h;
        EXPECT_EQ(c.y, box.y) << c.w << "x" << c.h;
        EXPECT_EQ(c.width, box.width) << c.w << "x" << c.h;
        EXPECT_EQ(c.height, box.height) << c.w << "x" << c.h;
    }
}

TEST(CanvasFitTest, CanvasPointsMapToGamePixels) {
    const ofCanvasFit wide = canvas(1920, 1080);
    EXPECT_EQ((Point{0, 0}), toGame(wide, 150, 0));
    EXPECT_EQ((Point{480, 320}), toGame(wide, 960, 540));
    EXPECT_EQ((Point{959, 639}), toGame(wide, 1769.9, 1079.9));
    // On a small phone one buffer pixel covers about two and a half game
    // pixels: a press counts at the one under the pixel's centre.
    const ofCanvasFit phone = canvas(390, 844);
    EXPECT_EQ((Point{481, 321}), toGame(phone, 195, 422));
    EXPECT_EQ((Point{97, 65}), toGame(phone, 39, 292 + 26));
    // A screen with two device pixels to the CSS pixel: the same points.
    const ofCanvasFit dense = canvas(390, 844, 2);
    EXPECT_EQ((Point{480, 320}), toGame(dense, 195, 422));
    EXPECT_EQ((Point{96, 64}), toGame(dense, 39, 292 + 26));
}

// A tap on a bar touches nothing the player can see, as on the desktop; an
// upright phone's bars are large. Points no real event has are dropped too.
TEST(CanvasFitTest, PressesOnTheBarsOrFromBrokenEventsAreDropped) {
    const ofCanvasFit wide = canvas(1920, 1080);
    const ofCanvasFit phone = canvas(390, 844);
    const struct {
        const ofCanvasFit& fit;
        double x, y;
    } cases[] = {
        {wide, 10, 540},    // left bar
        {wide, 1900, 540},  // right bar
        {wide, 149.9, 0},   // just left of the picture
        {phone, 195, 100},  // the bar above the picture
        {phone, 195, 600},  // the bar below
        {wide, -1e300, -5}, {wide, 1e300, INFINITY}, {wide, NAN, NAN}, {wide, -INFINITY, 540},
    };
    for (const auto& c : cases) EXPECT_EQ(dropped, toGame(c.fit, c.x, c.y)) << c.x << ", " << c.y;
    // A canvas with no laid-out size (hidden, say) takes its buffer's pixels.
    const ofCanvasFit none = ofCanvasFit::fit(0, NAN, 960, 640, 960, 640);
    EXPECT_EQ((Point{12, 34}), toGame(none, 12.5, 34.5));
}

// The browser maps presses through the desktop's letterbox: on any canvas,
// the centre of each buffer pixel lands on the game pixel the desktop
// window of that size gives, and on a bar in both or in neither.
TEST(CanvasFitTest, TheBrowserAndTheDesktopMapEveryPixelAlike) {
    for (const auto& [w, h] : {std::pair{1280, 800}, {960, 780}, {390, 844}, {1921, 1079}, {97, 61}}) {
        const ofLetterbox desktop = ofFitLetterbox(960, 640, w, h);
        const ofCanvasFit browser = ofCanvasFit::fit(w, h, w, h, 960, 640);
        for (int y = 0; y < h; y += 7)
            for (int x = 0; x < w; x += 5) {
                Point d{-1, -1};
                if (!desktop.toGame(x, y, d.x, d.y)) d = dropped;
                ASSERT_EQ(d, toGame(browser, x + 0.5, y + 0.5)) << w << "x" << h << " at " << x << ", " << y;
            }
    }
}

TEST(CanvasFitTest, BrowserKeysMapToTheCodesTheMenuReads) {
    EXPECT_EQ(OF_KEY_RETURN, ofKeyFromDomKey("Enter"));
    EXPECT_EQ(' ', ofKeyFromDomKey(" "));
    EXPECT_EQ('w', ofKeyFromDomKey("w"));
    EXPECT_EQ('S', ofKeyFromDomKey("S"));
    EXPECT_EQ(OF_KEY_ESC, ofKeyFromDomKey("Escape"));
    EXPECT_EQ(OF_KEY_UP, ofKeyFromDomKey("ArrowUp"));
    EXPECT_EQ(OF_KEY_DOWN, ofKeyFromDomKey("ArrowDown"));
    // Keys without a code in the game, and bytes that are not ASCII.
    for (const char* key : {"Shift", "F5", "", "Dead", "\xc3\xa9", "\x7f", "\x01", "Unidentified"})
        EXPECT_EQ(-1, ofKeyFromDomKey(key)) << key;
}
