// Starts a program and reports how long its first top-level window took to be mapped on the X
// server named by DISPLAY, as the user would first see it, and how long until its start-up work
// ended (the window may fill in after it is mapped):
//   time_to_map PROGRAM [ARGUMENTS...]
// prints one JSON object: {"ms": milliseconds from fork to the MapNotify, "settled_ms": from fork
// to the last CPU time the program used before it stayed idle for 300 ms (to the 10 ms the system
// counts CPU time in), "cpu_ms": the CPU time the program used by then, all its threads together
// (to the microsecond: taken when it has been ended, and it was idle since), "kernel_ms": the part
// of it spent in the kernel (reading files, and the page faults of fresh memory), "rss_kb": the
// program's resident memory once settled, "peak_kb": its peak}. The program is then ended with
// SIGTERM. The CPU time tells what start-up costs when other programs share the processors, which
// stretches the wall times.
// Exits 1 when the program ends, or 30 s pass, before a window is mapped.
//
// The root window's SubstructureNotify is selected before the fork, so no map can be missed, and
// only windows of which the root is the parent and that a window manager may manage (no
// override-redirect) count: menus and tooltips do not.
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// A field of /proc/PID/status in kB, or -1.
long status_kb(pid_t pid, const std::string &field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

// The CPU time of all the process's threads, live and ended, in clock ticks; -1 when gone.
long long cpu_ticks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return -1;
    // The command name may hold spaces; the fields after it are counted from its closing bracket.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long long ticks = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14 || n == 15) // utime, stime
            ticks += std::stoll(field);
    }
    return ticks;
}

struct CpuTime {
    double all_ms = 0;
    double kernel_ms = 0;
};

// Ends the program; the CPU time it used in all.
CpuTime end_child(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) * 1e-3; };
    return {ms(usage.ru_utime) + ms(usage.ru_stime), ms(usage.ru_stime)};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: time_to_map PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "time_to_map: cannot open the X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("time_to_map: fork");
        return 2;
    }
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[1], argv + 1);
        std::perror("time_to_map: exec");
        _exit(127);
    }

    const auto deadline = start + std::chrono::seconds(30);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.event != root || event.xmap.override_redirect)
                continue;
            using milliseconds = std::chrono::duration<double, std::milli>;
            const milliseconds mapped = std::chrono::steady_clock::now() - start;
            auto last_busy = std::chrono::steady_clock::now();
            long long ticks = cpu_ticks(pid);
            while (std::chrono::steady_clock::now() - last_busy < std::chrono::milliseconds(300) &&
                   std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                const long long now = cpu_ticks(pid);
                if (now != ticks) {
                    ticks = now;
                    last_busy = std::chrono::steady_clock::now();
                }
            }
            const milliseconds settled = last_busy - start;
            const long rss = status_kb(pid, "VmRSS");
            const long peak = status_kb(pid, "VmHWM");
            const CpuTime cpu = end_child(pid);
            std::printf("{\"ms\": %.3f, \"settled_ms\": %.3f, \"cpu_ms\": %.3f, \"kernel_ms\": %.3f, "
                        "\"rss_kb\": %ld, \"peak_kb\": %ld}\n",
                        mapped.count(), settled.count(), cpu.all_ms, cpu.kernel_ms, rss, peak);
            XCloseDisplay(display);
            return 0;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "time_to_map: %s ended before mapping a window\n", argv[1]);
            return 1;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "time_to_map: no window mapped within 30 s\n");
            end_child(pid);
            return 1;
        }
        poll(&connection, 1, 50);
    }
}
