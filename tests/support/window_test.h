// A fixture for window tests: each test runs in a fresh temporary folder that holds a lever
// file, with message boxes and the program's end recorded instead of shown.
#pragma once

#include "model/pelm.h"
#include "platform/form.h"

#include <QAbstractButton>
#include <QAction>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <array>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// Pillars that need the longest sequences a search over lever tables found: thirteen characters,
// "C" and twelve pulls, was the most. Colours NW, NE, SW, SE, centre ('B' brown, 'G' green),
// positions NW, NE, SW, SE ('U' up, 'D' down).
struct LongSequence {
    const char* what;
    std::array<std::int16_t, 8> masks;
    const char* colours;
    const char* positions;
    const char* sequence;
};
inline void PrintTo(const LongSequence& s, std::ostream* out) {
    *out << s.sequence;
}
inline const LongSequence LongSequences[] = {
    {"threePullsEach", {17, 34, 68, 136, 0, 0, 0, 0}, "BBBBG", "DDDD", "111222333444"},
    {"leverCAndThreePullsEach", {17, 34, 68, 136, 0, 0, 0, 0}, "BBBBB", "UUUU", "C111222333444"},
    {"mixed", {68, 2, 136, 34, 4, 4, 17, 136}, "BBBBB", "UUUU", "C111233342777"},
    {"searched", {0, 72, 72, 51, 213, 72, 17, 0}, "BBBBB", "DUDD", "C244452555777"},
};

// Lets test failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& dir() const { return dir_; }
    // Writes pelmutil.dat into the test's folder, in the program's own format.
    void writeLevers(const std::array<std::int16_t, 8>& masks);
    void writeLeverText(const std::string& text);
    std::string leverFileText() const;

    // Lets deferred deletes and other posted events run.
    static void settle();

    // Finds a control of an open window by name; fails the test when it is missing.
    template <class W = QWidget> W* control(QWidget* window, const char* name) {
        W* widget = window->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << "no control " << name;
        return widget;
    }
    // Clicks a button as a user does.
    static void click(QAbstractButton* button);
    // Presses Tab (or Shift+Tab) `count` times in `window`, as a user does; gives the name of
    // the control that has the focus after each press.
    static QStringList tabs(QWidget* window, int count, bool backwards = false);
    // Chooses a menu item as a user does, by its caption path, e.g. {"Edit", "Change &Lever..."}.
    static void chooseMenu(QWidget* window, const QString& menu, const QString& item);

    QStringList messages;    // texts of the message boxes shown
    QStringList titles;      // their titles
    int endedWith = -1;      // status the program ended with after a failure, -1 if none
    int lastClosedCount = 0; // how often the last window closed

private:
    std::filesystem::path dir_;
    std::filesystem::path oldDir_;
};
