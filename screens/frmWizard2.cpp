#include "screens/frmWizard2.h"

frmWizard2::frmWizard2()
    : plat::Form("Pelm Lever Wizard", {1965, 1815, 7185, 4770}, {.captionOnly = true}) {}
