#include "screens/frmUnknown.h"

frmUnknown::frmUnknown()
    : plat::Form("Try This....", {4710, 3765, 5280, 3930}, {.taskbar = false}) {}
