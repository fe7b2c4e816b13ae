// The program's small pictures, drawn as 16-colour pixel art and compiled in.
// Build them only once the application object exists.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace plat::pictures {

// The program's icon: a grey open-end spanner.
QPixmap wrench32();
QPixmap wrench16();
QIcon wrenchIcon(); // both sizes

// The wizard pages' icon: a starry wizard hat.
QPixmap wizard32();
QPixmap wizard16();
QIcon wizardIcon(); // both sizes

QPixmap arrowRight(); // 32x32 blue arrow
QPixmap arrowLeft();  // 32x32 blue arrow
QPixmap warning();    // 32x32 yellow warning triangle
QPixmap bulb();       // 32x32 light bulb with an exclamation mark

} // namespace plat::pictures
