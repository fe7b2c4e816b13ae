#include "platform/fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QResource>

namespace plat {

namespace {

constexpr const char* WineFonts = "/usr/share/wine/fonts/";
constexpr const char* Substitute = "Liberation Sans";

// The bold face the build makes from Wine's bold clone, compiled in when fontforge was there.
constexpr const char* MadeBold = ":/fonts/tahoma-bold.ttf";

// Loads one of Wine's font files; false when it is missing or unreadable.
bool AddWineFont(const char* file) {
    const QString path = QString::fromLatin1(WineFonts) + QString::fromLatin1(file);
    return QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0;
}

// Loads a font compiled into the program, reading it in place rather than copying it.
void AddCompiledInFont(const char* path) {
    const QResource resource(QString::fromLatin1(path));
    if (resource.isValid()) {
        QFontDatabase::addApplicationFontFromData(resource.uncompressedData());
    }
}

} // namespace

QFont ToQFont(const Font& font) {
    QFont f(QString::fromLatin1(font.family));
    f.setPointSizeF(font.points);
    f.setBold(font.bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void SetupFonts() {
    // Wine's "MS Sans Serif" clone holds only three bitmap sizes and no bold face, so it cannot
    // show 12 or 24 points or bold text; its scalable successor, the Tahoma clone, stands in.
    // Wine's tahomabd.ttf draws its glyphs at regular weight, so it is left out for the bold
    // face made from it. Without that face Qt emboldens the regular one, which looks thin at
    // high device pixel ratios.
    const bool tahoma = AddWineFont("tahoma.ttf");
    QFont::insertSubstitution("MS Sans Serif", tahoma ? "Tahoma" : Substitute);
    if (tahoma) {
        AddCompiledInFont(MadeBold);
    } else {
        QFont::insertSubstitution("Tahoma", Substitute);
    }
    QFont::insertSubstitution("Arial", Substitute);
    QApplication::setFont(ToQFont(SansSerif825));
}

} // namespace plat
