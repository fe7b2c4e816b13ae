/*
 * Turns pixel art compiled in as XPM arrays into Qt pixmaps and icons. A pixmap function builds a
 * fresh QPixmap from its array on every call and caches nothing, so a caller that needs a picture
 * often should keep it.
 */
#include "platform/pictures/pictures.h"

#include "platform/pictures/arrow_left.xpm"
#include "platform/pictures/arrow_right.xpm"
#include "platform/pictures/bulb.xpm"
#include "platform/pictures/warning.xpm"
#include "platform/pictures/wizard16.xpm"
#include "platform/pictures/wizard32.xpm"
#include "platform/pictures/wrench16.xpm"
#include "platform/pictures/wrench32.xpm"

namespace plat::pictures {

namespace {

// QIcon keeps both pixmaps and picks the one that suits the size asked for, so neither has to be
// scaled at its own size.
QIcon bothSizes(const QPixmap& small, const QPixmap& large) {
    QIcon icon;
    icon.addPixmap(small);
    icon.addPixmap(large);
    return icon;
}

} // namespace

QPixmap wrench32() {
    return QPixmap(wrench32_xpm);
}
QPixmap wrench16() {
    return QPixmap(wrench16_xpm);
}
QIcon wrenchIcon() {
    return bothSizes(wrench16(), wrench32());
}

QPixmap wizard32() {
    return QPixmap(wizard32_xpm);
}
QPixmap wizard16() {
    return QPixmap(wizard16_xpm);
}
QIcon wizardIcon() {
    return bothSizes(wizard16(), wizard32());
}

QPixmap arrowRight() {
    return QPixmap(arrow_right_xpm);
}
QPixmap arrowLeft() {
    return QPixmap(arrow_left_xpm);
}
QPixmap warning() {
    return QPixmap(warning_xpm);
}
QPixmap bulb() {
    return QPixmap(bulb_xpm);
}

} // namespace plat::pictures
