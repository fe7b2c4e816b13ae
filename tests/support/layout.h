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

// Each control's geometry equals its twips; a word-wrapped label may have grown downward.
void ExpectPlaced(QWidget* window, const std::vector<Placed>& controls);

// Texts of labels, buttons, check boxes, options and frames that do not fit their control at
// the fonts in use, as "name: why" lines; empty when nothing is cut.
std::vector<std::string> CutTexts(QWidget* window);
