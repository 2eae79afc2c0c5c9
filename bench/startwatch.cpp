// Times a program's start-up from outside, on an X display where nothing else runs (Xvfb):
//
//   startwatch [--settle MS] PROGRAM [ARGUMENT...]
//
// It starts PROGRAM and prints one line
//
//   mapped_ms=… painted_ms=… cpu_ms=… rss_kb=…
//
// mapped_ms: from the start to the first top-level window being mapped; painted_ms: to the first
// drawing into that window (X DAMAGE), so work put off until the first paint still counts;
// cpu_ms: the CPU time of all the program's threads at that first drawing; rss_kb: its resident
// memory MS milliseconds later (500 unless given). Then the program is ended (SIGTERM).
// The program itself is not changed or told anything.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The CPU time of every thread of `pid` so far, in ms, at nanosecond resolution (schedstat's
// first field), where /proc/PID/stat counts in clock ticks.
double cpuMs(pid_t pid) {
    const std::string folder = "/proc/" + std::to_string(pid) + "/task";
    DIR* tasks = opendir(folder.c_str());
    if (!tasks)
        return -1;
    double ns = 0;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(folder + "/" + entry->d_name + "/schedstat");
        double run = 0;
        if (stat >> run)
            ns += run;
    }
    closedir(tasks);
    return ns / 1e6;
}

long rssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

[[noreturn]] void fail(const char* what, pid_t child) {
    std::fprintf(stderr, "startwatch: %s\n", what);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    std::exit(1);
}

} // namespace

int main(int argc, char* argv[]) {
    int settleMs = 500;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--settle") == 0) {
        settleMs = std::atoi(argv[2]);
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: startwatch [--settle MS] PROGRAM [ARGUMENT...]\n");
        return 2;
    }

    xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conn))
        fail("cannot open the display", 0);
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(conn, &xcb_damage_id);
    if (!damage || !damage->present)
        fail("the display has no DAMAGE extension", 0);
    free(xcb_damage_query_version_reply(
        conn, xcb_damage_query_version(conn, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t selected =
        xcb_change_window_attributes_checked(conn, root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(conn, selected)) {
        free(error);
        fail("cannot watch the root window", 0);
    }

    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0)
        fail("fork failed", 0);
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::perror("startwatch: exec");
        _exit(127);
    }

    // Every top-level window gets a damage watch as it is made; the first one mapped (and not
    // a pop-up) is the window, and its first damage after the map is its first paint.
    xcb_window_t window = XCB_NONE;
    double mapped = -1;
    double painted = -1;
    double cpu = -1;
    const int fd = xcb_get_file_descriptor(conn);
    while (painted < 0) {
        xcb_generic_event_t* event = xcb_poll_for_event(conn);
        if (!event) {
            if (xcb_connection_has_error(conn))
                fail("lost the display", child);
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child)
                fail("the program ended before it showed a window", -1);
            if (nowMs() - start > 30000)
                fail("no window painted within 30 seconds", child);
            fd_set read;
            FD_ZERO(&read);
            FD_SET(fd, &read);
            timeval wait{0, 20000};
            select(fd + 1, &read, nullptr, nullptr, &wait);
            continue;
        }
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent == root) {
                xcb_damage_create(conn, xcb_generate_id(conn), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(conn);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (window == XCB_NONE && !map->override_redirect) {
                window = map->window;
                mapped = nowMs() - start;
            }
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (window != XCB_NONE && notify->drawable == window) {
                painted = nowMs() - start;
                cpu = cpuMs(child);
            }
        }
        // Errors (a window gone before its watch was made) are of no interest.
        free(event);
    }

    usleep(static_cast<useconds_t>(settleMs) * 1000);
    const long rss = rssKb(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(conn);
    std::printf("mapped_ms=%.1f painted_ms=%.1f cpu_ms=%.1f rss_kb=%ld\n", mapped, painted, cpu,
                rss);
    return 0;
}
