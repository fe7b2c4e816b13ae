#include "screens/frmWizard4.h"

frmWizard4::frmWizard4()
    : plat::Form("Pelm Lever Wizard", {1965, 1815, 7185, 4770}, {.captionOnly = true}) {}
