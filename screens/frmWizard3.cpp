#include "screens/frmWizard3.h"

frmWizard3::frmWizard3()
    : plat::Form("Pelm Lever Wizard", {1965, 1815, 7185, 4770}, {.captionOnly = true}) {}
