// The lever table and its file pelmutil.dat.
#include "pelm.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pelm {

LeverTable Levers;

namespace {

// Empty unless SetWriteHook has filled it; WriteLeverFile tests for that before calling it.
WriteHook writeHook;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t ShownValue = 40;              // bytes of a value quoted in a message
constexpr std::size_t PathHead = 40, PathTail = 80; // bytes kept of a very long path
constexpr int MaxLinks = 40;                        // links followed to a file, as the system does
constexpr std::size_t MaxInPlace = 64 * 1024;       // largest file rewritten in place

std::string ErrorText(int error) {
    return std::strerror(error);
}

// The system's text for the error of the last failed call.
std::string LastError() {
    return ErrorText(errno);
}

// Returns the exception for the caller to throw, and adds the final full stop, so the text passed
// in has none.
LeverFileError LineError(const std::string& where, int line, const std::string& what) {
    return LeverFileError(where + ", line " + std::to_string(line) + ": " + what + ".");
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where to cut `text` at `at` or just before it so that no UTF-8 character is split; in bytes
// that are not UTF-8 the cut stays at `at`.
std::size_t CharStart(std::string_view text, std::size_t at) {
    std::size_t cut = at;
    for (int i = 0; i < 3 && cut > 0 && cut < text.size() && IsContinuation(text[cut]); ++i)
        --cut;
    return cut < text.size() && IsContinuation(text[cut]) ? at : cut;
}

// Control characters shown as "?".
std::string Printable(std::string_view text) {
    std::string shown(text);
    std::replace_if(
        shown.begin(), shown.end(),
        [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }, '?');
    return shown;
}

// A value as shown in a message: a long one is cut short.
std::string Shortened(std::string_view item) {
    if (item.size() <= ShownValue)
        return Printable(item);
    return Printable(item.substr(0, CharStart(item, ShownValue))) + "...";
}

std::string Quoted(std::string_view item) {
    return "\"" + Shortened(item) + "\"";
}

// A path as shown in a message: a very long one keeps its start and its end.
std::string ShownPath(std::string_view path) {
    if (path.size() <= PathHead + PathTail + 3)
        return Printable(path);
    return Printable(path.substr(0, CharStart(path, PathHead))) + "..." +
           Printable(path.substr(CharStart(path, path.size() - PathTail)));
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view item) {
    while (!item.empty() && IsBlank(item.front()))
        item.remove_prefix(1);
    while (!item.empty() && IsBlank(item.back()))
        item.remove_suffix(1);
    return item;
}

// An optional sign followed by one or more digits.
bool IsWholeNumber(std::string_view item) {
    if (!item.empty() && (item.front() == '+' || item.front() == '-'))
        item.remove_prefix(1);
    return !item.empty() &&
           std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Picks the more helpful message for a bad line: true for "17 34", false for "17" and "17 x". The
// item must be trimmed already, as a leading blank would give an empty first piece and the answer
// false.
bool HoldsSeveralNumbers(std::string_view item) {
    int count = 0;
    while (!item.empty()) {
        const auto end = std::find_if(item.begin(), item.end(), IsBlank);
        const auto length = static_cast<std::size_t>(end - item.begin());
        if (!IsWholeNumber(item.substr(0, length)))
            return false;
        ++count;
        item = Trimmed(item.substr(length));
    }
    return count > 1;
}

// Takes an item already trimmed. "-00042" loses its sign and zeros, becomes 42 and is returned as
// -42.
std::int16_t ParseValue(std::string_view item, const std::string& where, int line) {
    if (item.empty())
        throw LineError(where, line, "the line is blank, a lever value is needed there");
    if (!IsWholeNumber(item)) {
        if (HoldsSeveralNumbers(item))
            throw LineError(where, line,
                            Quoted(item) + " holds more than one value, one lever value per line "
                                           "is needed");
        throw LineError(where, line, Quoted(item) + " is not a whole number");
    }
    const bool negative = item.front() == '-';
    std::string_view digits = item;
    if (digits.front() == '+' || digits.front() == '-')
        digits.remove_prefix(1);
    // Zeros go before the length is checked, so "0000017" is read as 17. One digit is kept, so
    // "000" is still 0.
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    long value = 0;
    // Five digits cannot overflow a long. Longer numbers are not added up at all and are refused
    // by their length below.
    if (digits.size() <= 5)
        for (char c : digits)
            value = value * 10 + (c - '0');
    // The sign is applied before the range check, so -32768 is accepted while 32768 is refused.
    if (negative)
        value = -value;
    if (digits.size() > 5 || value < -32768 || value > 32767)
        throw LineError(where, line, Shortened(item) + " is outside -32768 to 32767");
    return static_cast<std::int16_t>(value);
}

// "pelmutil.dat was not found in <folder>", from the file as messages name it.
std::string NotFound(const std::string& where) {
    const std::size_t slash = where.rfind('/');
    if (slash == std::string::npos)
        return where + " was not found in the current folder. Copy a lever file there or start "
                       "the program in the folder that holds it.";
    return where.substr(slash + 1) + " was not found in " +
           (slash == 0 ? std::string("/") : where.substr(0, slash)) +
           ". Copy a lever file there or start the program in the folder that holds it.";
}

// pelmutil.dat as messages name it: with its folder where that is known.
std::string ShownDataFile() {
    std::error_code ec;
    const auto dir = std::filesystem::current_path(ec);
    return ec ? std::string(LeverFileName) : ShownPath((dir / LeverFileName).string());
}

// What a path that is not a regular file names.
std::string KindOf(::mode_t mode) {
    if (S_ISDIR(mode))
        return "folder";
    if (S_ISFIFO(mode))
        return "named pipe";
    if (S_ISSOCK(mode))
        return "socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "device";
    return "special file";
}

// Closes a file descriptor on every way out.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int f) : fd(f) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// The text of a symbolic link; empty, with errno set, when it cannot be read.
std::string LinkText(const std::string& link) {
    std::vector<char> buffer(256);
    while (true) {
        const ::ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

// Where a path leads through symbolic links. A relative path stays relative, so that a
// current folder of any depth works.
struct Target {
    std::string path;
    bool viaLink = false;
    int error = 0; // of the lstat that failed, or ELOOP; ENOENT when nothing is there
    struct ::stat st {};
};

Target Resolve(const std::string& start) {
    Target target{start};
    for (int links = 0;; ++links) {
        if (::lstat(target.path.c_str(), &target.st) != 0) {
            target.error = errno;
            return target;
        }
        if (!S_ISLNK(target.st.st_mode))
            return target;
        const std::string to = LinkText(target.path);
        if (links == MaxLinks || to.empty()) {
            target.error = links == MaxLinks ? ELOOP : errno;
            return target;
        }
        const std::size_t slash = target.path.rfind('/');
        target.path = to.front() == '/' || slash == std::string::npos
                          ? to
                          : target.path.substr(0, slash + 1) + to;
        target.viaLink = true;
    }
}

std::string LinkNowhere(const Target& target) {
    return "is a link to \"" + ShownPath(target.path) + "\", which does not exist";
}

LeverTable ReadFile(const std::string& name, const std::string& where) {
    // Look before opening: opening a pipe or a device may block or act on it.
    const Target target = Resolve(name);
    const auto notAFile = [&](::mode_t mode) {
        return LeverFileError(
            where + " is a " + (target.viaLink ? "link to a " : "") + KindOf(mode) +
            ", not a lever file. Remove or rename it and put a lever file there.");
    };
    const auto cannotOpen = [&](int error) {
        return LeverFileError("Could not open " + where + ": " + ErrorText(error) +
                              ". Check that the file can be read.");
    };
    if (target.error == ENOENT && target.viaLink)
        throw LeverFileError(where + " " + LinkNowhere(target) +
                             ". Point the link at a lever file or put a lever file in its place.");
    if (target.error == ENOENT)
        throw LeverFileError(NotFound(where));
    if (target.error != 0)
        throw cannotOpen(target.error);
    if (!S_ISREG(target.st.st_mode))
        throw notAFile(target.st.st_mode);

    Descriptor in(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (in.fd < 0)
        throw errno == ENOENT ? LeverFileError(NotFound(where)) : cannotOpen(errno);
    struct ::stat st {};
    if (::fstat(in.fd, &st) != 0)
        throw cannotOpen(errno);
    if (!S_ISREG(st.st_mode)) // swapped since the look
        throw notAFile(st.st_mode);

    std::string text(LeverTextLimit, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ::ssize_t n = ::read(in.fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const std::string error = LastError();
            throw LeverFileError("Could not read " + where + ": " + error + ".");
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return ParseLevers(text, where);
}

LeverFileError SaveError(const std::string& where, const std::string& reason,
                         const std::string& hint) {
    return LeverFileError("Could not save the lever definitions to " + where + ": " + reason +
                          ". " + hint);
}

std::string DiskHint(int error) {
    return error == ENOSPC || error == EDQUOT ? "Make room on the disk, then save again."
                                              : "Check the disk, then save again.";
}

LeverFileError NotWritable(const std::string& where, const struct ::stat& st, int error) {
    if (error == EACCES && st.st_uid != ::geteuid())
        return SaveError(where, "the file belongs to another user and you may not write to it",
                         "Ask its owner to let you write it, or start the program in a folder "
                         "of your own with a copy of it.");
    if (error == EACCES)
        return SaveError(where, "the file is read-only", "Make it writable, then save again.");
    if (error == EROFS)
        return SaveError(where, "the disk it is on is read-only",
                         "Save again once the disk can be written.");
    return SaveError(where, ErrorText(error),
                     "Check that you may write to the file, then save again.");
}

// Writes `bytes` from the start of the file, one line per write, the test seam before each
// write where `hooked`; false, with errno set, when a write fails.
bool WriteFromStart(int fd, std::string_view bytes, bool hooked) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const std::size_t lineEnd = std::min(bytes.find('\n', written), bytes.size() - 1) + 1;
        if (hooked && writeHook && !writeHook(written)) {
            errno = EIO;
            return false;
        }
        const ::ssize_t n =
            ::pwrite(fd, bytes.data() + written, lineEnd - written, static_cast<::off_t>(written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the file hold exactly `bytes`; false, with errno set, on failure.
bool Rewrite(int fd, std::string_view bytes, bool hooked) {
    return WriteFromStart(fd, bytes, hooked) &&
           ::ftruncate(fd, static_cast<::off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

::mode_t NewFileMode() {
    const ::mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The temporary file of a save, beside its target under one fixed name, so that a save that
// was killed leaves at most that one file behind, which the next save removes. The save holds
// a lock on it, so that another program saving into the same folder leaves it alone.
class TempFile {
public:
    TempFile(int dir, std::string name) : dir_(dir), name_(std::move(name)) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() { Remove(); }

    int fd() const { return file_.fd; }
    const std::string& name() const { return name_; }

    // 0 once made, else the error: EBUSY while another save holds the name.
    int Make() {
        for (int attempt = 0;; ++attempt) {
            file_.fd = ::openat(dir_, name_.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (file_.fd >= 0)
                return Locked() ? 0 : EBUSY;
            if (errno != EEXIST || attempt == 1)
                return errno;
            if (const int error = RemoveLeftover(); error != 0)
                return error;
        }
    }
    // Once renamed into place, the file is no longer removed.
    void Renamed() { renamed_ = true; }
    void Remove() {
        if (file_.fd >= 0 && !renamed_)
            ::unlinkat(dir_, name_.c_str(), 0);
        if (file_.fd >= 0)
            ::close(file_.fd);
        file_.fd = -1;
    }

private:
    // Locks the new file and checks that the name still leads to it; a file that another save
    // took over is closed and left alone.
    bool Locked() {
        struct ::stat mine {};
        struct ::stat named {};
        if (!Busy(file_.fd) && ::fstat(file_.fd, &mine) == 0 &&
            ::fstatat(dir_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            mine.st_dev == named.st_dev && mine.st_ino == named.st_ino)
            return true;
        ::close(file_.fd);
        file_.fd = -1;
        return false;
    }
    // Removes what an interrupted save left under the name; EBUSY when a save holds it.
    int RemoveLeftover() {
        const Descriptor old(::openat(dir_, name_.c_str(),
                                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (old.fd >= 0 && Busy(old.fd))
            return EBUSY;
        if (::unlinkat(dir_, name_.c_str(), 0) != 0 && errno != ENOENT)
            return errno;
        return 0;
    }

    // Whether another save holds the lock; where the system has no locks, none does.
    static bool Busy(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK; }

    int dir_;
    std::string name_;
    Descriptor file_;
    bool renamed_ = false;
};

// Gives the temporary file the target's owner, group and mode; false when they cannot be kept.
bool TakeOver(int fd, const struct ::stat& target) {
    struct ::stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    if ((st.st_uid != target.st_uid || st.st_gid != target.st_gid) &&
        ::fchown(fd, target.st_uid, target.st_gid) != 0)
        return false;
    return ::fchmod(fd, target.st_mode & 07777) == 0;
}

// Rewrites the existing file where no file can be made beside it, keeping its old bytes to put
// back if the write fails. `stopped` says why no file could be made beside it.
void RewriteInPlace(int dir, const std::string& name, const std::string& bytes,
                    const std::string& where, const std::string& stopped) {
    const Descriptor file(
        ::openat(dir, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0) {
        const std::string error = LastError();
        throw SaveError(where,
                        stopped + " and the file cannot be opened to rewrite it (" + error + ")",
                        "Check that you may read and write the file, then save again.");
    }
    std::string old(MaxInPlace + 1, '\0');
    std::size_t got = 0;
    struct ::stat st {};
    if (::fstat(file.fd, &st) == 0 && S_ISREG(st.st_mode)) {
        while (got < old.size()) {
            const ::ssize_t n =
                ::pread(file.fd, old.data() + got, old.size() - got, static_cast<::off_t>(got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
    }
    if (got > MaxInPlace)
        throw SaveError(where,
                        stopped + " and the file is over " + std::to_string(MaxInPlace / 1024) +
                            " KB, too large to keep while it is rewritten",
                        "Shorten the file, then save again.");
    if (!S_ISREG(st.st_mode) || got != static_cast<std::size_t>(st.st_size))
        throw SaveError(where, stopped + " and the file changed while it was read", "Save again.");
    old.resize(got);
    if (Rewrite(file.fd, bytes, true))
        return;
    const int error = errno;
    if (Rewrite(file.fd, old, false))
        throw SaveError(where, ErrorText(error), "The old file was put back. " + DiskHint(error));
    throw SaveError(where, ErrorText(error),
                    "Its old contents could not be put back either. " + DiskHint(error));
}

void SyncFolder(int dir) {
    const Descriptor folder(::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd >= 0)
        ::fsync(folder.fd);
}

void WriteFile(const std::string& name, const std::string& where,
               const std::array<std::int16_t, 8>& masks) {
    const Target target = Resolve(name);
    if (target.error == ENOENT && target.viaLink)
        throw SaveError(where, "it " + LinkNowhere(target),
                        "Point the link at a lever file or remove it, then save again.");
    if (target.error != 0 && target.error != ENOENT)
        throw SaveError(where, ErrorText(target.error),
                        "Check the folders and links on the way to it, then save again.");
    const bool exists = target.error == 0;
    const std::string shown =
        target.viaLink ? where + " (a link to " + ShownPath(target.path) + ")" : where;
    if (exists && !S_ISREG(target.st.st_mode)) {
        const std::string kind = KindOf(target.st.st_mode);
        throw SaveError(shown, "a " + kind + " has that name",
                        "Remove or rename the " + kind + ", then save again.");
    }
    if (exists && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
        throw NotWritable(shown, target.st, errno);

    const std::size_t slash = target.path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : target.path.substr(0, slash);
    const std::string file = target.path.substr(slash == std::string::npos ? 0 : slash + 1);
    const Descriptor dir(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0) {
        const std::string error = LastError();
        throw SaveError(shown, error, "Check that its folder exists, then save again.");
    }

    // Write beside the target and rename over it, so a failure leaves the old file whole.
    const std::string bytes = FormatLevers(masks);
    TempFile temp(dir.fd, "." + file + ".tmp");
    const int made = temp.Make();
    if (made == EBUSY)
        throw SaveError(shown, "another save into the same folder is under way",
                        "Wait a moment, then save again.");
    if (made != 0 && !exists)
        throw SaveError(shown, ErrorText(made),
                        made == EACCES || made == EPERM
                            ? "Check that the folder is writable, then save again."
                            : DiskHint(made));
    if (made != 0) {
        RewriteInPlace(dir.fd, file, bytes, shown,
                       "no new file can be made in its folder (" + ErrorText(made) + ")");
        return;
    }
    if (!exists) {
        ::fchmod(temp.fd(), NewFileMode());
    } else if (!TakeOver(temp.fd(), target.st)) {
        temp.Remove();
        RewriteInPlace(dir.fd, file, bytes, shown,
                       "a new file in its folder cannot keep the file's owner");
        return;
    }
    if (!WriteFromStart(temp.fd(), bytes, true) || ::fsync(temp.fd()) != 0 ||
        ::renameat(dir.fd, temp.name().c_str(), dir.fd, file.c_str()) != 0) {
        const int error = errno;
        throw SaveError(shown, ErrorText(error), "The old file is unchanged. " + DiskHint(error));
    }
    temp.Renamed();
    SyncFolder(dir.fd);
}

} // namespace

LeverTable ParseLevers(std::string_view text, const std::string& where) {
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    LeverTable table;
    for (int line = 1; line <= 8; ++line) {
        if (text.empty()) {
            const int read = line - 1;
            if (read == 0)
                throw LeverFileError(where + " is empty: 8 lever values are needed, one per line.");
            throw LineError(where, line,
                            "the file ends after " + std::to_string(read) +
                                (read == 1 ? " lever value" : " lever values") + ", 8 are needed");
        }
        // A line ends at CR LF, LF or a lone CR.
        const std::size_t end = text.substr(0, MaxLeverLine + 1).find_first_of("\r\n");
        if (end == std::string_view::npos && text.size() > MaxLeverLine)
            throw LineError(where, line,
                            "the line is longer than " + std::to_string(MaxLeverLine) +
                                " characters, one lever value per line is needed");
        const std::string_view item = text.substr(0, end);
        text.remove_prefix(item.size());
        text.remove_prefix(text.starts_with("\r\n") ? 2 : std::min<std::size_t>(text.size(), 1));
        table[line] = ParseValue(Trimmed(item), where, line);
    }
    return table;
}

std::string FormatLevers(const std::array<std::int16_t, 8>& masks) {
    std::string text;
    for (std::int16_t mask : masks)
        text += std::to_string(mask) + "\r\n";
    return text;
}

LeverTable ReadLeverFile(const std::filesystem::path& file) {
    return ReadFile(file.string(), ShownPath(file.string()));
}

void WriteLeverFile(const std::filesystem::path& file, const std::array<std::int16_t, 8>& masks) {
    WriteFile(file.string(), ShownPath(file.string()), masks);
}

void SetWriteHook(WriteHook hook) {
    // Passing an empty function turns the hook off.
    writeHook = std::move(hook);
}

// The bare name is opened, so a current folder of any depth works; messages show the full path.
void LoadLevers() {
    Levers = ReadFile(LeverFileName, ShownDataFile());
}

void SaveLevers(const std::array<std::int16_t, 8>& masks) {
    WriteFile(LeverFileName, ShownDataFile(), masks);
}

} // namespace pelm
