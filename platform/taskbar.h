// Keeping a window's button off the taskbar.
#pragma once

class QWidget;

namespace plat {

// Asks the window manager to show no taskbar button for `window`, where the platform has a
// way to say so (X11's skip-taskbar state). Call before the window is first shown.
void SkipTaskbar(QWidget& window);

// Whether `window` was asked to show no taskbar button.
bool SkipsTaskbar(const QWidget& window);

} // namespace plat
