#include "screens/frmPelm.h"

frmPelm::frmPelm()
    : plat::Form("Pelm Lever Utility \"Classic\"", {1965, 2325, 9840, 5265},
                 {.resizable = true, .minimizeBox = true, .maximizeBox = true}) {}
