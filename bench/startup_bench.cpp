// Start-up benchmark: how long a program takes from its start until its first window is mapped,
// and its peak memory, against the empty reference window, in pairs of runs on one X display.
// Usage: pelm_startup_bench [PAIRS [PROGRAM]]   (PROGRAM defaults to PelmUtil; DISPLAY must
// name an X server on which nothing else maps windows: bench/startup.sh gives it a private one)
#include <xcb/xcb.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
    double ms;     // from just before the start until the window is mapped
    double peakMb; // the process's peak resident memory, its first frame drawn
};

class Display {
public:
    Display() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_)) {
            throw std::runtime_error("cannot open the X display named by DISPLAY");
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Drops every event that is already waiting.
    void drain() {
        while (auto* event = xcb_poll_for_event(connection_)) {
            std::free(event);
        }
    }

    // Waits until a top-level window is mapped; false after `timeout`.
    bool waitForMap(Clock::duration timeout) {
        const auto end = Clock::now() + timeout;
        for (;;) {
            while (auto* event = xcb_poll_for_event(connection_)) {
                const bool mapped =
                    (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                    !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
                std::free(event);
                if (mapped) {
                    return true;
                }
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(connection_)) {
                return false;
            }
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()));
        }
    }

private:
    xcb_connection_t* connection_;
};

Run Measure(Display& display, const fs::path& program, const fs::path& folder) {
    display.drain();
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot start a process");
    }
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        if (chdir(folder.c_str()) != 0 || quiet < 0) {
            _exit(126);
        }
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const bool mapped = display.waitForMap(std::chrono::seconds(30));
    const auto end = Clock::now();
    // The peak counts the first frame too: the window is drawn just after it is mapped.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!mapped) {
        throw std::runtime_error(program.string() + " showed no window within 30 s");
    }
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[]) {
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 25;
    if (pairs < 1) {
        std::fprintf(stderr, "usage: %s [PAIRS [PROGRAM]]\n", argv[0]);
        return 2;
    }
    try {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
            unsetenv(name);
        }
        const fs::path folder =
            fs::temp_directory_path() / ("pelm-bench-" + std::to_string(getpid()));
        fs::create_directories(folder);
        fs::copy_file(PELM_STARTER_LEVERS, folder / "pelmutil.dat",
                      fs::copy_options::overwrite_existing);
        const fs::path program = argc > 2 ? fs::absolute(argv[2]) : fs::path(PELM_PROGRAM);
        const fs::path reference = PELM_REFERENCE;

        Display display;
        Measure(display, reference, folder); // warm the file cache for both
        Measure(display, program, folder);
        std::vector<double> refMs, progMs, timeRatio, refMb, progMb, memRatio;
        for (int i = 0; i < pairs; ++i) {
            // Alternate which one goes first, so that neither always runs on a warmer machine.
            Run ref{}, prog{};
            if (i % 2 == 0) {
                ref = Measure(display, reference, folder);
                prog = Measure(display, program, folder);
            } else {
                prog = Measure(display, program, folder);
                ref = Measure(display, reference, folder);
            }
            refMs.push_back(ref.ms);
            progMs.push_back(prog.ms);
            timeRatio.push_back(prog.ms / ref.ms);
            refMb.push_back(ref.peakMb);
            progMb.push_back(prog.peakMb);
            memRatio.push_back(prog.peakMb / ref.peakMb);
        }
        fs::remove_all(folder);

        std::printf("start-up of %s against an empty Qt Widgets window, %d paired runs, medians\n",
                    program.filename().c_str(), pairs);
        std::printf("  time to mapped  %7.1f ms against %7.1f ms   ratio %.2fx\n", Median(progMs),
                    Median(refMs), Median(timeRatio));
        std::printf("  peak memory     %7.1f MB against %7.1f MB   ratio %.2fx\n", Median(progMb),
                    Median(refMb), Median(memRatio));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
