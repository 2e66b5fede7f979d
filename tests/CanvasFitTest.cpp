// Presses on the page's canvas, mapped to game pixels with letterboxing.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ofBaseApp.h"
#include "platform/ofCanvasFit.h"

namespace {
struct Point {
    int x, y;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const Point& p) {
    return os << "(" << p.x << ", " << p.y << ")";
}

Point toGame(const ofCanvasFit& f, double x, double y) {
    Point p{};
    f.toGame(x, y, 960, 640, p.x, p.y);
    return p;
}
}  // namespace

TEST(CanvasFitTest, BarsGoWhereTheCanvasHasRoomToSpare) {
    const struct {
        double w, h;
        double x, y, scale;
    } cases[] = {
        {960, 640, 0, 0, 1},           // exact
        {1920, 1280, 0, 0, 2},         // same shape, larger
        {1920, 1080, 150, 0, 1.6875},  // wide screen: bars left and right
        {390, 844, 0, 292, 0.40625},   // phone upright: bars above and below
        {480, 320, 0, 0, 0.5},
    };
    for (const auto& c : cases) {
        const ofCanvasFit f = ofCanvasFit::fit(c.w, c.h, 960, 640);
        EXPECT_DOUBLE_EQ(c.x, f.x) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(c.y, f.y) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(c.scale, f.scale) << c.w << "x" << c.h;
    }
}

TEST(CanvasFitTest, CanvasPointsMapToGamePixels) {
    const ofCanvasFit wide = ofCanvasFit::fit(1920, 1080, 960, 640);
    EXPECT_EQ((Point{0, 0}), toGame(wide, 150, 0));
    EXPECT_EQ((Point{480, 320}), toGame(wide, 960, 540));
    EXPECT_EQ((Point{959, 639}), toGame(wide, 1769.9, 1079.9));
    const ofCanvasFit phone = ofCanvasFit::fit(390, 844, 960, 640);
    EXPECT_EQ((Point{480, 320}), toGame(phone, 195, 422));
    EXPECT_EQ((Point{96, 64}), toGame(phone, 39, 292 + 26));
}

TEST(CanvasFitTest, PressesOnTheBarsOrFromBrokenEventsStayInsideTheGame) {
    const ofCanvasFit wide = ofCanvasFit::fit(1920, 1080, 960, 640);
    EXPECT_EQ((Point{0, 320}), toGame(wide, 10, 540));      // left bar
    EXPECT_EQ((Point{959, 320}), toGame(wide, 1900, 540));  // right bar
    EXPECT_EQ((Point{0, 0}), toGame(wide, -1e300, -5));
    EXPECT_EQ((Point{959, 639}), toGame(wide, 1e300, INFINITY));
    EXPECT_EQ((Point{0, 0}), toGame(wide, NAN, NAN));
    // A canvas with no size (hidden, or not laid out yet) maps one to one.
    const ofCanvasFit none = ofCanvasFit::fit(0, NAN, 960, 640);
    EXPECT_DOUBLE_EQ(1, none.scale);
    EXPECT_EQ((Point{12, 34}), toGame(none, 12.5, 34.5));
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
