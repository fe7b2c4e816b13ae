// Build tool: writes the program's compiled-in icon as PNG files for the desktop.
#include <QImage>
#include <QString>

#include <cstdio>

namespace {
#include "platform/pictures/wrench16.xpm"
#include "platform/pictures/wrench32.xpm"
} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: icon_png OUT16.png OUT32.png\n", stderr);
        return 2;
    }
    const bool ok = QImage(wrench16_xpm).save(QString::fromLocal8Bit(argv[1]), "PNG") &&
                    QImage(wrench32_xpm).save(QString::fromLocal8Bit(argv[2]), "PNG");
    if (!ok) {
        std::fputs("icon_png: could not write the icon files\n", stderr);
    }
    return ok ? 0 : 1;
}
