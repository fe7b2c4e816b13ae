#include "levers/frmHelpHow.h"

frmHelpHow::frmHelpHow()
    : plat::Form("How to Configure the Levers", {3690, 2040, 5415, 5625}, {.resizable = true}) {}
