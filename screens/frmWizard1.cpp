#include "screens/frmWizard1.h"

frmWizard1::frmWizard1()
    : plat::Form("Pelm Lever Wizard", {1965, 1815, 7185, 4770}, {.captionOnly = true}) {}
