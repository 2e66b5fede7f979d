#pragma once

// An 8-bit RGBA colour, the unit of the kit's drawing state.
struct ofColor {
    int r = 255;
    int g = 255;
    int b = 255;
    int a = 255;

    constexpr ofColor() = default;
    constexpr ofColor(int red, int green, int blue, int alpha = 255) : r(red), g(green), b(blue), a(alpha) {}
    // A grey.
    constexpr ofColor(int grey, int alpha) : r(grey), g(grey), b(grey), a(alpha) {}

    bool operator==(const ofColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const ofColor& o) const { return !(*this == o); }
};
