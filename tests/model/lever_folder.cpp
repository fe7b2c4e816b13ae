/*
 * Runs test steps in a forked child that sends its memory growth through a pipe and its verdict
 * through its exit status, and gives each test a temporary current directory. The fixture
 * remembers the old directory and empties the global lever table; its destructor clears the write
 * hook and goes back before it deletes the folder. A Google Test failure recorded inside a child
 * stays in that child's memory, so a body has to report by its return value.
 */
#include "lever_folder.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The process's address space in bytes, from /proc.
unsigned long long AddressSpace() {
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    // The first number in statm is the total size in pages, hence the multiplication: 1000 pages
    // of 4096 bytes make 4,096,000 bytes.
    statm >> pages;
    return pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE));
}

long PeakKb() {
    ::rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

bool InChild(const std::function<bool()>& body, bool ordinary, long* peakGrowthKb) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        return false;
    const ::pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        ::alarm(20);
        // The child inherits the parent's mappings, so the limit counts from the present size; a
        // fixed one might be exceeded before the body starts.
        const ::rlimit limit{AddressSpace() + (256ull << 20), RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(3);
        // The group goes first, because after setuid the process may no longer change it.
        if (ordinary && ::geteuid() == 0 &&
            (::setgid(OrdinaryUser) != 0 || ::setuid(OrdinaryUser) != 0))
            ::_exit(2);
        const long before = PeakKb();
        bool passed = false;
        try {
            passed = body();
        } catch (...) {
        }
        const long growth = PeakKb() - before;
        if (::write(pipe[1], &growth, sizeof growth) != sizeof growth)
            ::_exit(4);
        ::_exit(passed ? 0 : 1);
    }
    ::close(pipe[1]);
    long growth = -1;
    // The parent has closed its own write end, so a child that dies early ends this read with 0
    // bytes instead of leaving it waiting; growth then stays -1.
    const bool reported = child > 0 && ::read(pipe[0], &growth, sizeof growth) == sizeof growth;
    ::close(pipe[0]);
    int status = 0;
    const bool exited = child > 0 && ::waitpid(child, &status, 0) == child;
    if (peakGrowthKb)
        *peakGrowthKb = growth;
    if (exited && WIFSIGNALED(status))
        ADD_FAILURE() << "the child process was killed by signal " << WTERMSIG(status);
    return reported && exited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void GiveToOrdinaryUser(const fs::path& path) {
    if (::geteuid() == 0 && ::lchown(path.c_str(), OrdinaryUser, OrdinaryUser) != 0)
        ADD_FAILURE() << "could not hand " << path << " to the ordinary user";
}

LeverFileTest::LeverFileTest() {
    std::string name = (fs::temp_directory_path() / "pelm-model-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    dir_ = name;
    oldDir_ = fs::current_path();
    fs::current_path(dir_);
    pelm::Levers = {};
}

LeverFileTest::~LeverFileTest() {
    pelm::SetWriteHook({});
    fs::current_path(oldDir_);
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    // Folders a test made read-only are opened up again so that all can be removed.
    for (fs::recursive_directory_iterator it(dir_, ignored), end; !ignored && it != end;
         it.increment(ignored)) {
        // Links are skipped because fs::permissions follows them and would change a folder outside
        // this one.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    ignored.clear();
    fs::remove_all(dir_, ignored);
}

std::vector<std::string> LeverFileTest::EntriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string LeverFileTest::LoadError() {
    try {
        pelm::LoadLevers();
    } catch (const pelm::LeverFileError& e) {
        return e.what();
    }
    return "";
}

std::string LeverFileTest::SaveError(const Masks& masks) {
    try {
        pelm::SaveLevers(masks);
    } catch (const pelm::LeverFileError& e) {
        return e.what();
    }
    return "";
}
