/*
 * Gives a window test its own temporary folder as working directory, with a lever file of zero
 * masks, and records message boxes and the program's end in members the test can read. SetUp()
 * also resets the pillars, levers and failure state, which are global and would carry over between
 * tests. The input helpers send events through QTest or trigger actions, and settle() then runs
 * the deletions these leave pending.
 */
#include "window_test.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <fstream>
#include <random>
#include <sstream>

void WindowTest::SetUp() {
    oldDir_ = std::filesystem::current_path();
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() /
           ("pelm-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    writeLevers({});
    pelm::PillarState = {};
    pelm::Levers = {};
    plat::ResetFailure();
    plat::SetMessageBoxHandler([this](const QString& title, const QString& text) {
        titles << title;
        messages << text;
    });
    plat::SetEndHandler([this](int status) {
        endedWith = status;
        // This handler returns instead of ending the process, so closing the windows is what a
        // test sees of the end.
        plat::Windows::CloseAll();
    });
    plat::Windows::SetLastClosedHandler([this] { ++lastClosedCount; });
}

void WindowTest::TearDown() {
    // Windows close and their deletions run while the handlers are still set; the handlers capture
    // this fixture, so they must be gone before it is.
    plat::Windows::CloseAll();
    settle();
    plat::Windows::SetLastClosedHandler({});
    plat::SetEndHandler({});
    plat::SetMessageBoxHandler({});
    plat::ResetFailure();
    // The folder is left before it is removed, and the owner's rights are added first so that a
    // test that took them away does not block the removal.
    std::filesystem::current_path(oldDir_);
    std::error_code ignored;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(dir_, ignored);
}

void WindowTest::writeLevers(const std::array<std::int16_t, 8>& masks) {
    writeLeverText(pelm::FormatLevers(masks));
}

void WindowTest::writeLeverText(const std::string& text) {
    std::ofstream out(dir_ / pelm::LeverFileName, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string WindowTest::leverFileText() const {
    std::ifstream in(dir_ / pelm::LeverFileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WindowTest::settle() {
    // processEvents() alone can leave deferred deletes waiting, so they are sent by type; the
    // second pass takes those posted by the events in between.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WindowTest::click(QAbstractButton* button) {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList WindowTest::tabs(QWidget* window, int count, bool backwards) {
    QStringList names;
    for (int i = 0; i < count; ++i) {
        // Read again for each press, because the key must go to the control that has the focus
        // now.
        QWidget* focus = window->focusWidget();
        if (!focus) {
            ADD_FAILURE() << "nothing in the window has the focus";
            break;
        }
        if (backwards) {
            QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        names << (window->focusWidget() ? window->focusWidget()->objectName() : QString());
    }
    return names;
}

void WindowTest::chooseMenu(QWidget* window, const QString& menu, const QString& item) {
    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr) << "the window has no menu bar";
    for (QAction* title : bar->actions()) {
        // Captions are compared as stored, so the caller must include the "&" and the dots.
        if (title->text() != menu || !title->menu()) {
            continue;
        }
        for (QAction* entry : title->menu()->actions()) {
            if (entry->text() == item) {
                ASSERT_TRUE(entry->isEnabled());
                entry->trigger();
                return;
            }
        }
    }
    FAIL() << "no menu item " << menu.toStdString() << " > " << item.toStdString();
}
