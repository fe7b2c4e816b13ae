// The fonts the windows name, and their stand-ins on this platform.
#pragma once

#include <QFont>

namespace plat {

// A font as a control names it; an empty family means "the window's font".
struct Font {
    const char* family = nullptr;
    double points = 0;
    bool bold = false;
};

inline constexpr Font WindowFont{};
inline constexpr Font SansSerif825{"MS Sans Serif", 8.25};
inline constexpr Font SansSerif825Bold{"MS Sans Serif", 8.25, true};
inline constexpr Font SansSerif975{"MS Sans Serif", 9.75};
inline constexpr Font SansSerif975Bold{"MS Sans Serif", 9.75, true};
inline constexpr Font SansSerif12{"MS Sans Serif", 12};
inline constexpr Font SansSerif12Bold{"MS Sans Serif", 12, true};
inline constexpr Font SansSerif24Bold{"MS Sans Serif", 24, true};
inline constexpr Font Tahoma825{"Tahoma", 8.25};
inline constexpr Font Arial18Bold{"Arial", 18, true};

QFont ToQFont(const Font& font);

// Registers the metric clones and substitutes and sets the default dialog font.
// Call once after the application object exists.
void SetupFonts();

} // namespace plat
