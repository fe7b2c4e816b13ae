#include "screens/frmAbout.h"

frmAbout::frmAbout()
    : plat::Form("About Pelm Lever Utility", {2340, 1935, 5730, 3735}, {.taskbar = false}) {}
