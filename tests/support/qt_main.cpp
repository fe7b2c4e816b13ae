// main() for window tests: the application object as the program sets it up.
#include "platform/fonts.h"
#include "platform/style.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName("PelmUtil");
    QApplication::setQuitOnLastWindowClosed(false);
    plat::SetupStyle();
    plat::SetupFonts();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
