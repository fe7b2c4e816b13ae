// Layout checks shared by the window tests.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

// One expected control: name and left, top, width, height in twips.
struct Placed {
    const char* name;
    int left, top, width, height;
};

// One expected line: name and its two ends in twips.
struct Drawn {
    const char* name;
    int x1, y1, x2, y2;
};

// Each line runs between its ends in the window-text colour.
void ExpectLines(QWidget* window, const std::vector<Drawn>& lines);

// Each control's geometry equals its twips; a word-wrapped label may have grown downward.
void ExpectPlaced(QWidget* window, const std::vector<Placed>& controls);

// Texts of labels, buttons, check boxes, options and frames that do not fit their control at
// the fonts in use, as "name: why" lines; empty when nothing is cut.
std::vector<std::string> CutTexts(QWidget* window);
