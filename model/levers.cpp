// The lever table and its file pelmutil.dat.
#include "pelm.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelm {

LeverTable Levers;

namespace {

// Empty unless SetWriteHook has filled it; WriteLeverFile tests for that before calling it.
WriteHook writeHook;

// The system's text for the error of the last failed call.
std::string LastError() {
    // Has to run before any other call that might change errno.
    return std::strerror(errno);
}

// Returns the exception for the caller to throw, and adds the final full stop, so the text passed
// in has none.
LeverFileError LineError(const std::string& where, int line, const std::string& what) {
    return LeverFileError(where + ", line " + std::to_string(line) + ": " + what + ".");
}

// A line as shown in a message: control characters replaced, long lines cut short (never inside
// a UTF-8 character).
std::string Shortened(std::string_view item) {
    // The limit is 40 bytes, not characters. If the first byte left out is a UTF-8 continuation
    // byte, the cut moves back to the start of that character: a two-byte character at bytes 39
    // and 40 is dropped whole and 39 bytes remain.
    std::size_t length = std::min<std::size_t>(item.size(), 40);
    while (length < item.size() && (static_cast<unsigned char>(item[length]) & 0xC0) == 0x80)
        --length;
    std::string shown;
    // The cast keeps bytes above 127 from comparing as negative, and so as control characters,
    // where char is signed.
    for (char c : item.substr(0, length))
        shown += static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c;
    if (length < item.size())
        shown += "...";
    return shown;
}

std::string Quoted(std::string_view item) {
    return "\"" + Shortened(item) + "\"";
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

std::string NotFound(const std::filesystem::path& file) {
    const auto dir = file.parent_path();
    const std::string folder = dir.empty() ? std::string("the current folder") : dir.string();
    return file.filename().string() + " was not found in " + folder +
           ". Copy a lever file there or start the program in the folder that holds it.";
}

std::filesystem::path DataFilePath() {
    // The error code form does not throw its own exception, so the failure reaches the user as a
    // LeverFileError.
    std::error_code ec;
    auto dir = std::filesystem::current_path(ec);
    if (ec)
        throw LeverFileError(std::string("Could not find the current folder, where ") +
                             LeverFileName + " is kept: " + ec.message() + ".");
    return dir / LeverFileName;
}

// Closes a file descriptor on every way out.
struct Descriptor {
    // Negative means there is nothing to close.
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int f) : fd(f) {}
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    // Closes now and reports whether the close succeeded.
    bool Close() {
        const int result = ::close(fd);
        // Cleared even if the close failed, so the destructor cannot close a number that may since
        // have been given to another file.
        fd = -1;
        return result == 0;
    }
};

// The temporary file of a save: removed unless it has been renamed into place.
struct TempFile {
    // Empty until the file exists, so a failed creation leaves nothing to remove.
    std::string path;
    Descriptor file;
    bool renamed = false;
    ~TempFile() {
        if (file.fd >= 0)
            file.Close();
        if (!path.empty() && !renamed)
            ::unlink(path.c_str());
    }
};

::mode_t NewFileMode(const std::string& target) {
    // mkstemp creates files that only the owner can use, so the old file's permissions are carried
    // over. A new file gets the usual default: a mask of 022 gives 0644.
    struct ::stat st {};
    if (::stat(target.c_str(), &st) == 0)
        return st.st_mode & 07777;
    // The mask can only be read by setting it, so the next call puts it back.
    const ::mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Syncing the folder helps the rename itself survive a crash. Failures are not reported, since the
// new file is already in place.
void SyncFolder(const std::filesystem::path& dir) {
    Descriptor folder(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd >= 0)
        ::fsync(folder.fd);
}

} // namespace

// Fills a local table, so a bad line throws before the caller receives anything. Text after the
// eighth line is not examined.
LeverTable ParseLevers(std::string_view text, const std::string& where) {
    LeverTable table;
    std::size_t pos = 0;
    for (int line = 1; line <= 8; ++line) {
        if (pos >= text.size()) {
            const int read = line - 1;
            if (read == 0)
                throw LeverFileError(where + " is empty: 8 lever values are needed, one per line.");
            throw LineError(where, line,
                            "the file ends after " + std::to_string(read) +
                                (read == 1 ? " lever value" : " lever values") + ", 8 are needed");
        }
        const std::size_t end = text.find('\n', pos);
        std::string_view item =
            end == std::string_view::npos ? text.substr(pos) : text.substr(pos, end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        // Accepts both LF and CR LF files. Trimmed does not remove a CR, so it has to go first.
        if (!item.empty() && item.back() == '\r')
            item.remove_suffix(1);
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
    const std::string where = file.string();
    Descriptor in(::open(where.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) {
        // A missing file gets its own message, which says where to put one.
        if (errno == ENOENT)
            throw LeverFileError(NotFound(file));
        // Saved first, because building the message could change errno.
        const std::string error = LastError();
        throw LeverFileError("Could not open " + where + ": " + error +
                             ". Check that the file can be read.");
    }
    struct ::stat st {};
    // A folder can be opened for reading and would fail only at the read, with a less helpful
    // message.
    if (::fstat(in.fd, &st) == 0 && S_ISDIR(st.st_mode))
        throw LeverFileError(where +
                             " is a folder, not a lever file. Remove or rename it and put a lever "
                             "file there.");

    // Read no further than the end of the eighth line.
    std::string text;
    // Counts line ends over all chunks. The last chunk may run past the eighth line, which
    // ParseLevers ignores.
    int lines = 0;
    char buffer[512];
    while (lines < 8) {
        const ::ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data arrived, so it is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const std::string error = LastError();
            throw LeverFileError("Could not read " + where + ": " + error + ".");
        }
        // Fewer than eight line ends is not yet an error: the last line may lack one, and
        // ParseLevers decides.
        if (n == 0)
            break;
        const std::string_view chunk(buffer, static_cast<std::size_t>(n));
        lines += static_cast<int>(std::count(chunk.begin(), chunk.end(), '\n'));
        text += chunk;
    }
    return ParseLevers(text, where);
}

void WriteLeverFile(const std::filesystem::path& file, const std::array<std::int16_t, 8>& masks) {
    const std::string where = file.string();
    const auto fail = [&](const std::string& reason) {
        return LeverFileError("Could not save the lever definitions to " + where + ": " + reason +
                              ". Check that the folder is writable and the disk is not full, then "
                              "save again.");
    };
    struct ::stat st {};
    if (::stat(where.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw LeverFileError("Could not save the lever definitions to " + where +
                             ": a folder has that name. Remove or rename the folder, then save "
                             "again.");

    const std::string bytes = FormatLevers(masks); // every line ends with "\n"
    // Read now because the rename will replace the file that holds these permissions.
    const ::mode_t mode = NewFileMode(where);

    // Write beside the target and rename over it, so a failure leaves the old file whole.
    TempFile temp;
    // mkstemp overwrites the six X's with a unique ending. Sharing the target's folder keeps both
    // names on one file system, as rename requires.
    std::string name = where + ".XXXXXX";
    temp.file.fd = ::mkstemp(name.data());
    if (temp.file.fd < 0)
        throw fail(LastError());
    temp.path = name;
    ::fchmod(temp.file.fd, mode);

    // One write per line, each one checked.
    std::size_t written = 0;
    while (written < bytes.size()) {
        // One past the line's "\n". For masks 17 and 34 the first two ends are 4 and 8. After a
        // short write the next pass sends only the rest of the same line.
        const std::size_t lineEnd = bytes.find('\n', written) + 1;
        // A refusal is reported as an I/O error and leaves through the same path as a real one,
        // with the temporary file removed.
        if (writeHook && !writeHook(written))
            throw fail(std::strerror(EIO));
        const ::ssize_t n = ::write(temp.file.fd, bytes.data() + written, lineEnd - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw fail(LastError());
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (::fsync(temp.file.fd) != 0)
        throw fail(LastError());
    // Some file systems report a failed write only at close, so this is checked while the old file
    // is still in place.
    if (!temp.file.Close())
        throw fail(LastError());
    if (::rename(temp.path.c_str(), where.c_str()) != 0)
        throw fail(LastError());
    // The temporary name is gone now, so the destructor must not try to remove it.
    temp.renamed = true;
    SyncFolder(file.parent_path());
}

void SetWriteHook(WriteHook hook) {
    // Passing an empty function turns the hook off.
    writeHook = std::move(hook);
}

void LoadLevers() {
    // Assigned only after the whole file has been read and parsed, so an exception leaves the
    // previous table in force.
    Levers = ReadLeverFile(DataFilePath());
}

void SaveLevers(const std::array<std::int16_t, 8>& masks) {
    WriteLeverFile(DataFilePath(), masks);
}

} // namespace pelm
