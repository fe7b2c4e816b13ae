// Window geometry is given in twips: 15 twips make one device-independent pixel.
#pragma once

#include <QPoint>
#include <QRect>
#include <cmath>

namespace plat {

inline constexpr int TwipsPerPixel = 15;

constexpr int Px(int twips) {
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

inline QRect PxRect(int left, int top, int width, int height) {
    return {Px(left), Px(top), Px(width), Px(height)};
}

inline QPoint PxPoint(int x, int y) {
    return {Px(x), Px(y)};
}

} // namespace plat
