// What text looks like once drawn: dark pixels, where the ink lies, and whether a label shows
// its whole text.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// A widget drawn on white at a device pixel ratio.
QImage Rendered(QWidget* widget, double ratio);
// A text drawn in black on white at a device pixel ratio, with room around it.
QImage RenderedText(const QFont& font, const QString& text, double ratio);

// Pixels darker than mid-grey, and the box (in device pixels) that holds them.
int DarkPixels(const QImage& image);
QRect InkBox(const QImage& image);

// The label shows its whole text on one line, centred, at device pixel ratios 1, 1.5 and 2:
// its ink spans what the text's own ink spans when drawn centred without a clip, and stays off
// the label's edges.
void ExpectShownWhole(QLabel* label);
