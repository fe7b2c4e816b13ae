#include "levers/frmLevers.h"

frmLevers::frmLevers()
    : plat::Form("Define Levers", {3150, 1125, 6315, 7050}, {.taskbar = false}) {}
