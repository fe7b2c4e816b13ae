/*
 * Tests for files and starts programs, reporting trouble as std::runtime_error with a message fit
 * to show. Both public functions pass their path through LocalPath first, so the system calls see
 * "/" separators and never an empty path.
 */
#include "platform/system.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>

namespace plat {

namespace {

std::runtime_error Failure(const QString& text) {
    return std::runtime_error(text.toStdString());
}

// The path with "/" separators; throws when it cannot name a file.
QString LocalPath(const QString& path, const char* what) {
    if (path.isEmpty()) {
        throw Failure(QStringLiteral("Cannot %1: no path was given.").arg(QLatin1String(what)));
    }
    // The system calls take NUL-terminated names, so an embedded NUL would cut the path short and
    // name a different file.
    if (path.contains(QChar(u'\0'))) {
        throw Failure(QStringLiteral("Cannot %1 \"%2\": the path holds a NUL character.")
                          .arg(QLatin1String(what), path));
    }
    QString local = path;
    local.replace(u'\\', u'/');
    return local;
}

} // namespace

bool FileExists(const QString& path) {
    const QString local = LocalPath(path, "test the file");
    struct stat info {};
    // stat follows symbolic links, so a link counts as what it points to and a dangling one as
    // absent.
    if (::stat(QFile::encodeName(local).constData(), &info) == 0) {
        return S_ISREG(info.st_mode);
    }
    // Saved at once, since building the message could overwrite errno.
    const int error = errno;
    // ENOTDIR means that a parent in the path is not a directory, so the file cannot exist either.
    // Other errors, such as a denied search, leave the answer unknown and throw.
    if (error == ENOENT || error == ENOTDIR) {
        return false;
    }
    throw Failure(QStringLiteral("Cannot test the file \"%1\": %2.")
                      .arg(local, QString::fromLocal8Bit(std::strerror(error))));
}

void StartProgram(const QString& path) {
    // An absolute path keeps the launch from searching PATH: "tool" becomes the current directory
    // plus "/tool".
    const QString program = QFileInfo(LocalPath(path, "start the program")).absoluteFilePath();
    if (!QProcess::startDetached(program, {})) {
        throw Failure(QStringLiteral("Cannot start the program \"%1\"; check that it exists and "
                                     "may be run.")
                          .arg(program));
    }
}

} // namespace plat
