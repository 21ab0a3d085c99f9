// Measures a program from the X server's side.
//
//   x11_probe startup PROGRAM     time from starting PROGRAM to its first
//                                 window being mapped and painted, in ms,
//                                 then its peak memory (VmHWM) in KiB
//   x11_probe activation PROGRAM  time from a Return key press on its
//                                 window to the next window (a dialog)
//                                 being mapped, in ms
//
// Painting is seen through the DAMAGE extension, the key press is sent with
// XTEST. Prints the figures on one line.

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void die(const char *message)
{
    std::fprintf(stderr, "x11_probe: %s\n", message);
    std::exit(2);
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long peakMemoryKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

class Probe {
public:
    Probe()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_))
            die("cannot connect to the X server");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present)
            die("the X server has no DAMAGE extension");
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        xcb_discard_reply(connection_, xcb_damage_query_version(connection_, 1, 1).sequence);
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~Probe() { xcb_disconnect(connection_); }

    pid_t start(char *program)
    {
        char *arguments[] = {program, nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, program, nullptr, nullptr, arguments, environ) != 0)
            die("cannot start the program");
        return pid;
    }

    // Waits until a new top-level window is mapped and, if asked, painted.
    // A program that ends first, or shows nothing for half a minute (Wine
    // once lost a start that way), is said, never waited for.
    void waitForWindow(bool painted, pid_t pid)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
        for (;;) {
            xcb_generic_event_t *event = xcb_poll_for_event(connection_);
            if (!event) {
                if (xcb_connection_has_error(connection_))
                    die("lost the X connection");
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid)
                    die("the program ended before its window showed");
                if (Clock::now() > deadline) {
                    kill(pid, SIGTERM);
                    die("no window within 30 seconds");
                }
                pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
                poll(&descriptor, 1, 100);
                continue;
            }
            const std::uint8_t type = event->response_type & 0x7F;
            bool done = false;
            if (type == XCB_CREATE_NOTIFY) {
                const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                if (created->parent == root_ && !created->override_redirect)
                    watch(created->window);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto *mapped = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (watched_.count(mapped->window)) {
                    mapped_.insert(mapped->window);
                    done = !painted;
                }
            } else if (type == damageEvent_) {
                const auto *damaged = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                xcb_damage_subtract(connection_, damaged->damage, XCB_NONE, XCB_NONE);
                xcb_flush(connection_);
                done = painted && mapped_.count(damaged->drawable);
            }
            std::free(event);
            if (done)
                return;
        }
    }

    void pressReturn()
    {
        const xcb_setup_t *setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, std::uint8_t(count)), nullptr);
        if (!mapping)
            die("cannot read the keyboard mapping");
        const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping);
        std::uint8_t returnKey = 0;
        for (int key = 0; key < count && !returnKey; ++key)
            for (int column = 0; column < mapping->keysyms_per_keycode; ++column)
                if (symbols[key * mapping->keysyms_per_keycode + column] == 0xFF0D) // XK_Return
                    returnKey = std::uint8_t(setup->min_keycode + key);
        std::free(mapping);
        if (!returnKey)
            die("no Return key in the keyboard mapping");
        xcb_test_fake_input(connection_, XCB_KEY_PRESS, returnKey, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_KEY_RELEASE, returnKey, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection_);
    }

private:
    void watch(xcb_window_t window)
    {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
        xcb_damage_create(connection_, xcb_generate_id(connection_), window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(connection_);
        watched_.insert(window);
    }

    xcb_connection_t *connection_;
    xcb_window_t root_;
    std::uint8_t damageEvent_;
    std::set<xcb_window_t> watched_;
    std::set<xcb_window_t> mapped_;
};

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3 || (std::strcmp(argv[1], "startup") != 0 && std::strcmp(argv[1], "activation") != 0))
        die("usage: x11_probe startup|activation PROGRAM");
    const bool startup = std::strcmp(argv[1], "startup") == 0;

    Probe probe;
    const Clock::time_point started = Clock::now();
    const pid_t pid = probe.start(argv[2]);
    probe.waitForWindow(true, pid);
    const double startupMs = millisecondsSince(started);
    // Let the window settle (frame, focus, centring) before measuring more.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));

    if (startup) {
        std::printf("%.2f %ld\n", startupMs, peakMemoryKiB(pid));
    } else {
        const Clock::time_point pressed = Clock::now();
        probe.pressReturn();
        probe.waitForWindow(false, pid);
        std::printf("%.2f\n", millisecondsSince(pressed));
    }
    stop(pid);
    return 0;
}
