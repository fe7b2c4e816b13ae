/*
 * Tells the user what to do when some colours are not known: pull lever C, look again and come
 * back to the form. The window is fixed text and pictures built from two tables, with one button
 * that closes it. It neither reads nor changes the pillar state.
 */
#include "screens/frmUnknown.h"

#include "platform/controls.h"
#include "platform/pictures/pictures.h"

#include <QPushButton>

namespace {

using plat::Ctl;

struct Text {
    Ctl row;
    plat::Align align;
};

// Holds a function, not a finished pixmap, because this table is set up before main runs and Qt
// allows a QPixmap only once the application object exists. The constructor calls the function
// when the window is built.
struct Picture {
    const char* name;
    int left, top, width, height;
    QPixmap (*picture)();
};

const Text Texts[] = {
    {{"Label1",
      "This program cannot calculate the required moves until the colors (and positions) of all "
      "the pillars are known.",
      120, 120, 5055, 615, plat::SansSerif975},
     plat::Align::Left},
    {{"Label2", "PULL LEVER \"C\" NOW.", 720, 840, 3615, 255, plat::SansSerif12Bold},
     plat::Align::Center},
    {{"Label3",
      "Once you've done that,  look at all the pillars again, and record their new positions and "
      "colors on the form. If a pillar is down and you can no longer see it's color, just use "
      "the last known color.",
      120, 1440, 5055, 975, plat::SansSerif975},
     plat::Align::Left},
    {{"Label4",
      "NOTE:  If you are sure the room has been reset, there is no need to pull lever \"C\" to "
      "verify the colors of the pillars - they will all be brown.",
      720, 2640, 4455, 615},
     plat::Align::Left},
};

const Picture Pictures[] = {
    {"Image2", 480, 720, 480, 480, plat::pictures::arrowRight},
    {"Image3", 4080, 720, 480, 480, plat::pictures::arrowLeft},
    {"Image1", 120, 2640, 480, 480, plat::pictures::warning},
};

} // namespace

frmUnknown::frmUnknown()
    : plat::Form("Try This....", {4710, 3765, 5280, 3930},
                 {.taskbar = false, .icon = plat::pictures::wrenchIcon()}) {
    for (const Picture& p : Pictures) {
        plat::MakeImage(client(), p.name, p.left, p.top, p.width, p.height, p.picture());
    }
    for (const Text& t : Texts) {
        plat::MakeLabel(client(), t.row, t.align);
    }
    // Made after the texts and pictures, and stored before onClick is given the pointer.
    cmdExit =
        plat::MakeButton(client(), {"cmdExit", "OK", 2040, 3360, 1335, 495, plat::SansSerif12Bold});
    onClick(cmdExit, &frmUnknown::cmdExit_Click);
}

// Closes only this window. The form that opened it keeps its options as they were.
void frmUnknown::cmdExit_Click() {
    Unload();
}
