// PelmUtil: start-up.
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/style.h"
#include "platform/version.h"
#include "screens/frmIntro.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("PelmUtil");
    QApplication::setApplicationVersion(plat::version::Text);
    // Closing the last window does not end the event loop, so exec returns only after an explicit
    // quit or exit.
    QApplication::setQuitOnLastWindowClosed(false);
    plat::SetupStyle();
    plat::SetupFonts();

    plat::Guard([] { plat::Show<frmIntro>(); });
    // A failure status already set here becomes the exit code, and the event loop is never
    // entered.
    if (plat::FailureStatus() != 0) {
        return plat::FailureStatus();
    }
    return QApplication::exec();
}
