#include "standin/AirportListService.h"
#include "standin/FlightFeedService.h"
#include "standin/NameListService.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h> // last: its macros (None, Status, Bool) must reach nothing above

// The program in a real window on a virtual X display with a window manager, driven by real X input
// as a person drives it. Its input trace (QXA_TRACE_INPUT) and the stand-in's request log tell the
// test what happened. Positions are in points, the window opening at scale 1.

namespace {

namespace fs = std::filesystem;

bool waitFor(const std::function<bool()>& condition, double seconds = 30)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

bool installed(const char* tool)
{
    std::stringstream dirs(std::getenv("PATH") ? std::getenv("PATH") : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((fs::path(dir) / tool).c_str(), X_OK) == 0)
            return true;
    return false;
}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A program in the background with its output in a file; ended and reaped when the guard goes.
class Process {
public:
    Process(std::vector<std::string> argv, const fs::path& output, std::vector<std::string> environment = {},
            int keepOpen = -1)
    {
        m_pid = ::fork();
        if (m_pid != 0)
            return;
        int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepOpen)
                ::close(fd);
        for (auto& assignment : environment)
            ::putenv(assignment.data());
        std::vector<char*> args;
        for (auto& arg : argv)
            args.push_back(arg.data());
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ~Process()
    {
        if (m_pid <= 0 || m_status)
            return;
        ::kill(m_pid, SIGTERM);
        if (!exitStatus(5)) {
            ::kill(m_pid, SIGKILL);
            exitStatus(5);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return m_pid; }

    // The wait status once the program ended within `seconds`.
    std::optional<int> exitStatus(double seconds)
    {
        waitFor([&] {
            int status = 0;
            if (!m_status && ::waitpid(m_pid, &status, WNOHANG) == m_pid)
                m_status = status;
            return m_status.has_value();
        }, seconds);
        return m_status;
    }

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

// Xvfb on display `number` (it says through a pipe when it is ready) with twm: Alt+F4 closes a
// window. A display another server holds makes it fail, and then display() is empty.
class XServer {
public:
    XServer(const fs::path& folder, int number)
    {
        int names[2];
        if (::pipe(names) != 0)
            return;
        m_xvfb.emplace(std::vector<std::string>{"Xvfb", ":" + std::to_string(number), "-displayfd",
                                                std::to_string(names[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                                                "tcp"},
                       folder / "xvfb.log", std::vector<std::string>{}, names[1]);
        ::close(names[1]);
        pollfd ready{names[0], POLLIN, 0};
        char named[16] = {};
        if (::poll(&ready, 1, 15000) == 1 && ::read(names[0], named, sizeof named - 1) > 0
            && std::atoi(named) == number)
            m_display = ":" + std::to_string(number);
        ::close(names[0]);
        if (m_display.empty())
            return;
        // Only the fonts a bare Xvfb has; Alt+F4 closes the window under the pointer.
        std::ofstream(folder / "twmrc") << "RandomPlacement\n"
                                        << "TitleFont \"fixed\"\nIconFont \"fixed\"\nMenuFont \"fixed\"\n"
                                        << "ResizeFont \"fixed\"\nIconManagerFont \"fixed\"\n"
                                        << "\"F4\" = m : window|icon : f.delete\n";
        m_twm.emplace(std::vector<std::string>{"twm", "-display", m_display, "-f", (folder / "twmrc").string()},
                      folder / "twm.log", std::vector<std::string>{"LC_ALL=C"});
    }

    const std::string& display() const { return m_display; }
    bool answers() const { return !m_display.empty() && xdotool("getdisplaygeometry"); }

    // xdotool's output, or nullopt when it failed.
    std::optional<std::string> xdotool(const std::string& arguments) const
    {
        std::string command = "DISPLAY=" + m_display + " xdotool " + arguments + " 2>/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return std::nullopt;
        std::string output;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        return ::pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
    }

    // Whether the server has window `id` itself unmapped, not only hidden with its frame; nullopt
    // when the server cannot tell.
    std::optional<bool> unmapped(const std::string& id) const
    {
        ::Display* display = ::XOpenDisplay(m_display.c_str());
        if (!display)
            return std::nullopt;
        ::XWindowAttributes attributes{};
        const bool known = ::XGetWindowAttributes(display, ::Window(std::stoul(id, nullptr, 0)), &attributes) != 0;
        ::XCloseDisplay(display);
        return known ? std::optional(attributes.map_state == IsUnmapped) : std::nullopt;
    }

    // Asks window `id` to close as a window manager's close does (WM_DELETE_WINDOW).
    bool askToClose(const std::string& id) const
    {
        ::Display* display = ::XOpenDisplay(m_display.c_str());
        if (!display)
            return false;
        ::XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = ::Window(std::stoul(id, nullptr, 0));
        event.xclient.message_type = ::XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(::XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        const bool sent = ::XSendEvent(display, event.xclient.window, False, NoEventMask, &event) != 0;
        ::XCloseDisplay(display);
        return sent;
    }

    // The window of that name that process `owner` made (its _NET_WM_PID).
    std::string waitForWindow(const std::string& name, pid_t owner) const
    {
        std::string id;
        waitFor([&] {
            std::stringstream found(xdotool("search --name '^" + name + "$'").value_or(""));
            while (std::getline(found, id))
                if (auto pid = xdotool("getwindowpid " + id); pid && std::atoi(pid->c_str()) == owner)
                    return true;
            id.clear();
            return false;
        }, 90); // a sanitizer build on a busy machine can take long to open it
        return id;
    }

private:
    std::optional<Process> m_xvfb;
    std::optional<Process> m_twm;
    std::string m_display;
};

// The program in its window, with its input trace on.
class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "twm", "xdotool"})
            if (!installed(tool))
                GTEST_SKIP() << "No X server can start here: " << tool << " is not installed (scripts/setup installs it).";
        // No message alerts over the tiles: the list of airport messages is empty.
        standin.server().service<standin::AirportListService>().setReply(
            "statusmessage", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<newslist>\n</newslist>\n");
        // A display number of its own, far above those a server choosing the first free one takes:
        // servers started at the same moment that way could end up on one display, and two tests
        // would then drive each other's windows. One held already makes the server fail: another.
        for (int attempt = 0; attempt < 8 && (!x || !x->answers()); ++attempt) {
            x.reset();
            x.emplace(dir.path(), 200 + int((::getpid() * 31 + attempt * 97) % 700));
        }
        if (!x->answers())
            GTEST_SKIP() << "No X server could start here (see " << (dir.path() / "xvfb.log") << ").";
        app.emplace(std::vector<std::string>{QXA_PROGRAM, "--scale", "1"}, log(),
                    std::vector<std::string>{"DISPLAY=" + x->display(), "QXA_TRACE_INPUT=1"});
        window = x->waitForWindow("QXA", app->pid());
        ASSERT_FALSE(window.empty()) << "no window came\n" << readFile(log());
    }

    fs::path log() const { return dir.path() / "qxa.log"; }

    std::size_t traced(const std::string& line) const
    {
        std::string text = readFile(log());
        std::size_t count = 0;
        for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++count;
        return count;
    }

    // What follows the last traced `prefix` on its line.
    std::string lastTraced(const std::string& prefix) const
    {
        std::string text = readFile(log());
        auto at = text.rfind(prefix);
        if (at == std::string::npos)
            return {};
        at += prefix.size();
        return text.substr(at, text.find('\n', at) - at);
    }

    bool waitForTrace(const std::string& line, std::size_t count = 1) const
    {
        return waitFor([&] { return traced(line) >= count; });
    }

    std::size_t requests(const std::string& path) { return standin.server().requestLog().forPath(path).size(); }

    bool click(int x0, int y0) const
    {
        return x->xdotool("mousemove --window " + window + " " + std::to_string(x0) + " " + std::to_string(y0)
                          + " click 1").has_value();
    }

    // The app has closed its window and ended: status 0, and its stores left no log files.
    void expectCleanExit()
    {
        auto status = app->exitStatus(30);
        ASSERT_TRUE(status) << "the program did not end\n" << readFile(log());
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << "\n" << readFile(log());
        EXPECT_EQ(WEXITSTATUS(*status), 0) << readFile(log());
        for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
            std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.ends_with(".sqlite-wal") || name.ends_with(".sqlite-shm")) << entry.path() << " stayed";
        }
    }

    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    std::optional<XServer> x;
    std::optional<Process> app;
    std::string window;
};

} // namespace

TEST_F(RealWindowTest, BoardFilterScrollMinimiseRestoreAndClose)
{
    // The board from its tile, top left among the home's tiles.
    ASSERT_TRUE(waitForTrace("first frame drawn")) << readFile(log());
    std::size_t feeds = requests(standin::FlightFeedService::Path);
    // The window manager may still be framing the window: the first click can miss it.
    ASSERT_TRUE(waitFor([&] {
        click(44, 158);
        return waitFor([&] { return traced("touch on HomeMenuItem") > 0; }, 2);
    })) << readFile(log());
    ASSERT_TRUE(waitFor([&] { return requests(standin::FlightFeedService::Path) > feeds; })) << "no board opened";

    // A filter typed into the search field and cleared again. The field takes the focus once the
    // board has slid in.
    ASSERT_TRUE(waitFor([&] {
        click(150, 84);
        x->xdotool("type --delay 30 SK");
        return waitFor([&] { return traced("text field holds \"SK\"") > 0; }, 2);
    })) << readFile(log());
    x->xdotool("key BackSpace BackSpace");
    EXPECT_TRUE(waitForTrace("text field holds \"\"")) << readFile(log());
    // Cancel: the search ends and the list is whole again. The bar ignores it while its opening
    // slide still runs, so it is tapped until the field gives up the keyboard.
    ASSERT_TRUE(waitFor([&] {
        click(276, 41);
        return waitFor([&] { return traced("editing ended") > 0; }, 1);
    })) << readFile(log());

    // The list scrolled by the wheel, then back up by a drag. The wheel turns again until its
    // notches reach the list, which the search's dimmed cover hides until it has slid away.
    std::size_t before = traced("scrolled to ");
    ASSERT_TRUE(waitFor([&] {
        x->xdotool("mousemove --window " + window + " 160 400 click --repeat 3 5");
        return waitFor([&] { return traced("scrolled to ") > before; }, 1);
    })) << readFile(log());
    EXPECT_NE(lastTraced("scrolled to "), "0,0") << "the wheel left the list where it was\n" << readFile(log());
    std::size_t scrolls = traced("scrolled to ");
    x->xdotool("mousemove --window " + window + " 160 520 mousedown 1 mousemove --window " + window
               + " 160 420 mousemove --window " + window + " 160 320 mousemove --window " + window
               + " 160 220 mouseup 1");
    ASSERT_TRUE(waitForTrace("scrolled to ", scrolls + 1)) << readFile(log());
    EXPECT_NE(lastTraced("scrolled to "), "0,0") << "the drag did not move the list\n" << readFile(log());

    // Minimised and restored: back in the foreground the name lists and the airport messages are
    // fetched again.
    std::size_t names = requests(standin::NameListService::AirportsPath);
    std::size_t messages = requests(standin::AirportListService::path("statusmessage", "en"));
    // twm now and then hides only its frame and leaves the window itself mapped, which no program
    // can hear (twm sets no hidden state for it either). The window is then unmapped as the window
    // manager should have done. A window the server had unmapped must have been heard.
    ASSERT_TRUE(x->xdotool("windowminimize --sync " + window));
    if (!waitFor([&] { return traced("minimised") > 0; }, 5)) {
        ASSERT_NE(x->unmapped(window), std::optional(true)) << "the window was unmapped unheard\n" << readFile(log());
        ASSERT_TRUE(x->xdotool("windowunmap --sync " + window));
    }
    ASSERT_TRUE(waitForTrace("minimised")) << readFile(log());
    ASSERT_TRUE(x->xdotool("windowmap --sync " + window));
    ASSERT_TRUE(waitForTrace("restored")) << readFile(log());
    EXPECT_TRUE(waitFor([&] { return requests(standin::NameListService::AirportsPath) > names; }));
    EXPECT_TRUE(waitFor([&] { return requests(standin::AirportListService::path("statusmessage", "en")) > messages; }));

    // Closed by the window manager (Alt+F4 over the window), pressed again while a window it has
    // just framed again does not take its keys yet. After the frame-only iconify above, twm may
    // never take them again: the window is then asked to close as twm's close would ask it.
    bool closed = waitFor([&] {
        x->xdotool("mousemove --window " + window + " 160 300 key alt+F4");
        return app->exitStatus(3).has_value();
    }, 15);
    if (!closed) {
        ASSERT_TRUE(x->askToClose(window));
    }
    expectCleanExit();
}

// Another client takes the window away (its connection killed): the program ends as for a close.
// The window is found by its name as soon as it exists, so on a busy machine the kill often lands
// while the window is still opening.
TEST_F(RealWindowTest, AWindowKilledByAnotherClientEndsAsAClose)
{
    ASSERT_TRUE(x->xdotool("windowkill " + window));
    expectCleanExit();
    EXPECT_GT(traced("connection to the X server was closed"), 0u) << readFile(log());
}
