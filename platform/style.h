// The classic 3-D control look the windows were laid out for, at every device pixel ratio.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace plat {

// Sets the application's style: Qt's built-in "Windows" style, with bevels and frames drawn in
// logical pixels so that a window at 1.5x or 2x looks like the 1x window scaled. Call once
// after the application object exists.
void SetupStyle();

// Fills whole logical pixels, never blended: at a fractional ratio each edge rounds to the
// nearest device pixel, so neighbouring rectangles touch and none vanishes.
void FillPixels(QPainter& painter, const QRect& pixels, const QColor& color);

// A one-pixel ring just inside `box`.
void DrawOutline(QPainter& painter, const QRect& box, const QColor& color);

} // namespace plat
