/*
 * Moves, resizes and turns a placed object, working out integer results in double so that an
 * overflow is cut to the int range before the cast back. Position and size share storage with x,
 * y, width and height, so a change through either view shows in both.
 */
#include "level/GameObject.h"

#include <climits>
#include <cmath>

namespace Brinmoor {

namespace {

// NaN goes first: it fails both range comparisons and would reach the cast, which is undefined for
// it.
int saturate(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// For 5 and 0.5, p is 2.5 and floor(3.0) gives 3; for -5, ceil(-3.0) gives -3.
int scaled(int value, double factor) {
    const double p = value * factor;
    return saturate(p > 0 ? std::floor(p + 0.5) : std::ceil(p - 0.5));
}

}  // namespace

GameObject::GameObject() : position{0, 0}, size{0, 0} {}

void GameObject::moveBy(int dx, int dy) {
    x = saturate(static_cast<double>(x) + dx);
    y = saturate(static_cast<double>(y) + dy);
}

void GameObject::scale(double factor) {
    width = scaled(width, factor);
    height = scaled(height, factor);
}

// 350 plus 20 makes 370, stored as 10.
void GameObject::rotate(float degrees) {
    const float r = rotation + degrees;
    rotation = r;
    if (r > 360) rotation = r - 360;
    if (rotation < -360) rotation = rotation + 360;
}

IntPair& GameObject::getPosition() {
    return position;
}
IntPair& GameObject::getSize() {
    return size;
}
int GameObject::getWidth() const {
    return width;
}
int GameObject::getHeight() const {
    return height;
}
int GameObject::getAlpha() const {
    return alpha;
}
void GameObject::setPosition(const IntPair& pair) {
    position = pair;
}
void GameObject::setSize(const IntPair& pair) {
    size = pair;
}
void GameObject::setAlpha(int value) {
    alpha = value;
}
void GameObject::setWidth(int value) {
    width = value;
}
void GameObject::setHeight(int value) {
    height = value;
}

}  // namespace Brinmoor
