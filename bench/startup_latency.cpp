// Start-up latency and peak memory of whole programs on an X server: one
// JSON line per run on stdout, for bench/startup_ratios.py to summarise.
//
// Runs each case in turn, round after round (the first case of each round
// rotates, so no case always follows the same one), and times each run from
// just before fork/exec to two moments:
//   - mapped: the first MapNotify of a top-level window on the root window.
//     With no window manager, that map is the program's own XMapWindow.
//   - drawn: the first damage report on that window, after the map, at which
//     its pixels hold at least three distinct values. The server's own
//     background fill is one value; a label's text and a button make many,
//     so this is the moment a person can read the window.
// Damage is asked for on every top-level window as soon as it is created, so
// no drawing between the map and our noticing it is missed.
//
// At each moment the CPU time that all the program's threads had used is
// read from /proc/PID/task/*/schedstat: it stays steady while other
// processes load the machine, where the wall-clock latency does not. The
// program is then held a moment longer and killed; its peak resident set,
// CPU time and page faults come from wait4. A program that ends by itself is
// timed to its end: one started with bench/exit_when_drawn.cpp preloaded ends
// once drawn and idle, so that wait4's figures run from exec to that moment.
//
// With --until-end each program is waited for, once drawn, until it ends by
// itself (as with exit_when_drawn preloaded) rather than held and killed.
//
// usage: startup_latency [--runs N] [--hold-ms M] [--timeout-ms T]
//            [--drawn-timeout-ms D] [--warmup W] [--until-end]
//            --case LABEL COMMAND [ARGS...] [--case LABEL COMMAND ...]
// Each line: {"round", "case", "mapped_ms", "drawn_ms", "ended_ms",
// "cpu_map_ms", "cpu_drawn_ms", "runq_drawn_ms", "peak_kib", "cpu_total_ms",
// "page_faults", "title"}, with null for a moment that did not come.

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct CpuUse {
    double onCpuMs = 0;
    double waitingMs = 0; // runnable, but another process had the CPU
};

struct Run {
    bool mapped = false;
    bool drawn = false;
    bool ended = false; // ended by itself before (or without) a window
    double mappedMs = 0;
    double drawnMs = 0;
    double endedMs = 0;
    long peakKiB = 0;
    // From wait4: user and system time, and page faults, exec to the end.
    double cpuTotalMs = 0;
    long pageFaults = 0;
    CpuUse cpuAtMap;
    CpuUse cpuAtDrawn;
    std::string title; // of the mapped window: tells the window from a message
};

struct Case {
    std::string label;
    std::vector<std::string> argv;
};

// What every thread of `pid` has used so far (zeros if unreadable).
CpuUse cpuUseOf(pid_t pid)
{
    const std::string taskDir = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(taskDir.c_str());
    if (!dir)
        return {};
    unsigned long long onCpuNs = 0;
    unsigned long long waitingNs = 0;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string path = taskDir + "/" + entry->d_name + "/schedstat";
        if (FILE *file = std::fopen(path.c_str(), "r")) {
            unsigned long long on = 0;
            unsigned long long waiting = 0;
            if (std::fscanf(file, "%llu %llu", &on, &waiting) == 2) {
                onCpuNs += on;
                waitingNs += waiting;
            }
            std::fclose(file);
        }
    }
    closedir(dir);
    return {double(onCpuNs) / 1e6, double(waitingNs) / 1e6};
}

void noteUsage(const rusage &usage, Run &run)
{
    const auto ms = [](const timeval &time) { return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3; };
    run.peakKiB = usage.ru_maxrss;
    run.cpuTotalMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.pageFaults = usage.ru_minflt + usage.ru_majflt;
}

[[noreturn]] void usage(const char *program)
{
    std::fprintf(stderr,
                 "usage: %s [--runs N] [--hold-ms M] [--timeout-ms T] [--drawn-timeout-ms D] [--warmup W]\n"
                 "          [--until-end]\n"
                 "          --case LABEL COMMAND [ARGS...] [--case LABEL COMMAND ...]\n",
                 program);
    std::exit(2);
}

// Windows vanish while we look at them (a program killed, a hidden helper
// window destroyed): the errors that follow say nothing about the program.
int ignoreXErrors(Display *, XErrorEvent *)
{
    return 0;
}

// Whether the window's pixels hold at least three distinct values.
bool showsContent(Display *display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage *image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    // Read straight from the image's rows where the layout allows it: a
    // call per pixel would make large windows look slower to draw.
    const bool direct = image->bits_per_pixel == 32 && image->format == ZPixmap;
    const unsigned long mask = (image->depth >= 32) ? 0xffffffffUL : ((1UL << image->depth) - 1);
    unsigned long seen[2] = {0, 0};
    int distinct = 0;
    for (int y = 0; y < image->height && distinct < 3; ++y) {
        const auto *row = reinterpret_cast<const std::uint32_t *>(image->data + std::size_t(y) * image->bytes_per_line);
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = (direct ? row[x] : XGetPixel(image, x, y)) & mask;
            if ((distinct > 0 && pixel == seen[0]) || (distinct > 1 && pixel == seen[1]))
                continue;
            if (distinct == 2) {
                distinct = 3;
                break;
            }
            seen[distinct++] = pixel;
        }
    }
    XDestroyImage(image);
    return distinct >= 3;
}

class XWatch {
public:
    XWatch()
    {
        display_ = XOpenDisplay(nullptr);
        if (!display_) {
            std::fprintf(stderr, "startup_latency: cannot connect to the X server (DISPLAY=%s)\n",
                         std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
            std::exit(1);
        }
        int errorBase = 0;
        if (!XDamageQueryExtension(display_, &damageEventBase_, &errorBase)) {
            std::fprintf(stderr, "startup_latency: the X server has no DAMAGE extension\n");
            std::exit(1);
        }
        int major = 1;
        int minor = 1;
        XDamageQueryVersion(display_, &major, &minor);
        XSetErrorHandler(ignoreXErrors);
        root_ = DefaultRootWindow(display_);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        XSync(display_, False);
    }
    ~XWatch() { XCloseDisplay(display_); }

    // Drops whatever the previous run left behind (unmaps, destroys).
    void drain()
    {
        XSync(display_, False);
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
        }
        for (const auto &[window, damage] : damages_)
            XDamageDestroy(display_, damage);
        damages_.clear();
        XSync(display_, False);
    }

    // Follows one run until its window shows content, `deadline` (or
    // `drawnTimeout` after the map) passes or the child `pid` ends. Fills the times and CPU readings of `run`.
    void follow(Clock::time_point start, Clock::time_point deadline, std::chrono::milliseconds drawnTimeout,
                pid_t pid, int *status, Run &run)
    {
        const int fd = ConnectionNumber(display_);
        Window mapped = 0;
        const auto sinceStart = [start] {
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        };
        for (;;) {
            while (XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == CreateNotify) {
                    const XCreateWindowEvent &create = event.xcreatewindow;
                    if (create.parent == root_ && !create.override_redirect)
                        watch(create.window);
                } else if (event.type == MapNotify) {
                    const XMapEvent &map = event.xmap;
                    if (!run.mapped && map.event == root_ && !map.override_redirect) {
                        run.mapped = true;
                        run.mappedMs = sinceStart();
                        run.cpuAtMap = cpuUseOf(pid);
                        mapped = map.window;
                        run.title = titleOf(mapped);
                        watch(mapped); // in case its creation went unseen
                    }
                } else if (event.type == damageEventBase_ + XDamageNotify) {
                    const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
                    if (!run.mapped || damage.drawable != mapped)
                        continue;
                    const double atMs = sinceStart();
                    // Re-armed before looking, so later drawing reports again.
                    XDamageSubtract(display_, damage.damage, None, None);
                    if (showsContent(display_, mapped)) {
                        run.drawn = true;
                        run.drawnMs = atMs;
                        run.cpuAtDrawn = cpuUseOf(pid);
                        return;
                    }
                }
            }
            // Mapped or not: a program may end by itself once drawn.
            {
                rusage usage{};
                if (wait4(pid, status, WNOHANG, &usage) == pid) {
                    run.ended = true;
                    run.endedMs = sinceStart();
                    noteUsage(usage, run);
                    return;
                }
            }
            const Clock::time_point until =
                run.mapped ? std::min(deadline, start + std::chrono::microseconds(long(run.mappedMs * 1000))
                                                    + drawnTimeout)
                           : deadline;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0)
                return;
            // Short polls also notice a child that died without mapping.
            pollfd pfd{fd, POLLIN, 0};
            poll(&pfd, 1, int(std::min<long>(left.count(), 20)));
        }
    }

private:
    std::string titleOf(Window window)
    {
        const Atom netWmName = XInternAtom(display_, "_NET_WM_NAME", False);
        for (const Atom property : {netWmName, Atom(XA_WM_NAME)}) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char *data = nullptr;
            if (XGetWindowProperty(display_, window, property, 0, 256, False, AnyPropertyType, &type, &format,
                                   &count, &after, &data)
                    == Success
                && data) {
                std::string title(reinterpret_cast<const char *>(data), format == 8 ? count : 0);
                XFree(data);
                if (!title.empty())
                    return title;
            }
        }
        return {};
    }

    void watch(Window window)
    {
        if (damages_.count(window))
            return;
        damages_[window] = XDamageCreate(display_, window, XDamageReportNonEmpty);
        XFlush(display_);
    }

    Display *display_ = nullptr;
    Window root_ = 0;
    int damageEventBase_ = 0;
    std::map<Window, Damage> damages_;
};

Run runOnce(XWatch &watch, const Case &c, int holdMs, int timeoutMs, int drawnTimeoutMs, bool untilEnd)
{
    std::vector<char *> argv;
    for (const std::string &arg : c.argv)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);

    watch.drain();
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("startup_latency: fork");
        std::exit(1);
    }
    if (pid == 0) {
        // The programs' own output would only interleave with the figures.
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }

    Run run;
    int status = 0;
    watch.follow(start, start + std::chrono::milliseconds(timeoutMs), std::chrono::milliseconds(drawnTimeoutMs),
                 pid, &status, run);
    if (run.ended)
        return run; // reaped already, with its peak memory
    rusage usage{};
    if (untilEnd) {
        // Drawn, and about to end by itself: its end is timed too.
        const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < deadline) {
            const pid_t got = wait4(pid, &status, WNOHANG, &usage);
            if (got == pid) {
                run.ended = true;
                run.endedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                noteUsage(usage, run);
                return run;
            }
            if (got < 0 && errno != EINTR)
                break;
            pollfd none{-1, 0, 0};
            poll(&none, 0, 1);
        }
    }
    if (run.mapped && holdMs > 0) {
        pollfd none{-1, 0, 0};
        poll(&none, 0, holdMs);
    }
    kill(pid, SIGKILL);
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    noteUsage(usage, run);
    return run;
}

// A JSON string: the title is the window's bytes, UTF-8 as far as we know.
std::string json(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string json(bool present, double value)
{
    if (!present)
        return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

void printRun(int round, const std::string &label, const Run &run)
{
    std::printf("{\"round\": %d, \"case\": %s, \"mapped_ms\": %s, \"drawn_ms\": %s, \"ended_ms\": %s, "
                "\"cpu_map_ms\": %s, \"cpu_drawn_ms\": %s, \"runq_drawn_ms\": %s, \"peak_kib\": %ld, "
                "\"cpu_total_ms\": %.3f, \"page_faults\": %ld, \"title\": %s}\n",
                round, json(label).c_str(), json(run.mapped, run.mappedMs).c_str(),
                json(run.drawn, run.drawnMs).c_str(), json(run.ended, run.endedMs).c_str(),
                json(run.mapped, run.cpuAtMap.onCpuMs).c_str(), json(run.drawn, run.cpuAtDrawn.onCpuMs).c_str(),
                json(run.drawn, run.cpuAtDrawn.waitingMs).c_str(), run.peakKiB, run.cpuTotalMs, run.pageFaults,
                run.mapped ? json(run.title).c_str() : "null");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 21;
    int holdMs = 300;
    int timeoutMs = 20000;
    int drawnTimeoutMs = 5000;
    int warmupRounds = 1;
    bool untilEnd = false;
    std::vector<Case> cases;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (arg == "--hold-ms" && i + 1 < argc)
            holdMs = std::atoi(argv[++i]);
        else if (arg == "--timeout-ms" && i + 1 < argc)
            timeoutMs = std::atoi(argv[++i]);
        else if (arg == "--drawn-timeout-ms" && i + 1 < argc)
            drawnTimeoutMs = std::atoi(argv[++i]);
        else if (arg == "--warmup" && i + 1 < argc)
            warmupRounds = std::atoi(argv[++i]);
        else if (arg == "--until-end")
            untilEnd = true;
        else if (arg == "--case" && i + 2 < argc) {
            Case c;
            c.label = argv[++i];
            while (i + 1 < argc && std::string(argv[i + 1]) != "--case")
                c.argv.push_back(argv[++i]);
            if (c.argv.empty())
                usage(argv[0]);
            cases.push_back(std::move(c));
        } else
            usage(argv[0]);
    }
    if (cases.empty() || runs < 1)
        usage(argv[0]);

    XWatch watch;
    // Unmeasured rounds: the page cache and font caches are warm for all.
    for (int round = 0; round < warmupRounds; ++round)
        for (const Case &c : cases)
            runOnce(watch, c, 0, timeoutMs, drawnTimeoutMs, untilEnd);

    for (int round = 0; round < runs; ++round) {
        for (std::size_t k = 0; k < cases.size(); ++k) {
            const Case &c = cases[(k + std::size_t(round)) % cases.size()];
            printRun(round, c.label, runOnce(watch, c, holdMs, timeoutMs, drawnTimeoutMs, untilEnd));
        }
    }
    return 0;
}
