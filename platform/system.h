// Files and programs as the windows see them. A "\" in a path stands for "/".
#pragma once

#include <QString>

namespace plat {

// Whether `path` names an existing ordinary file; a directory does not count. This platform
// has no hidden or system attribute: only the exact path is tested. Throws std::runtime_error
// when the path cannot be tested (empty, holding a NUL, or failing for a reason other than
// not being there).
bool FileExists(const QString& path);

// Starts the program at `path` on its own, with no arguments and no shell, and returns
// without waiting for it. A relative path is taken from the current directory, never looked
// up elsewhere. Throws std::runtime_error when the program cannot be started.
void StartProgram(const QString& path);

} // namespace plat
