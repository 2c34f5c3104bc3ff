/*
 * Drives the application's lifecycle and carries out its requests to the system. Each lifecycle
 * step updates the shared state first, then calls the delegate if there is one, then posts the
 * notice, so both kinds of listener see the new state. Steps build on one another: going to the
 * background passes through Inactive, and coming back passes through it again. URLs are checked by
 * scheme before http and https ones go to a desktop opener started as a separate process.
 */
#include "platform/ui/Application.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace ui {

namespace {

std::string schemeOf(const std::string& url)
{
    auto colon = url.find(':');
    if (colon == std::string::npos)
        return {};
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

bool hasControlCharacters(const std::string& text)
{
    // Taken as unsigned char, since a UTF-8 byte in a signed char would be negative and count as
    // below 0x20.
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

std::optional<std::filesystem::path> findInPath(const char* program)
{
    const char* path = std::getenv("PATH");
    if (!path)
        return std::nullopt;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::filesystem::path candidate = std::filesystem::path(dir) / program;
        std::error_code ec;
        // An empty PATH entry would make the candidate relative to the current directory, so it is
        // skipped; the error_code overload keeps an unreadable directory from throwing.
        if (!dir.empty() && std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

// Hands the address to the desktop's opener as one argument (never through a shell), and reaps it.
bool openInBrowser(const std::string& url)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return false;
    auto opener = findInPath("xdg-open");
    if (!opener)
        return false;
    std::string program = opener->string();
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Success means only that the opener started; its exit status is not looked at.
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    // Waiting on a detached thread keeps the caller from blocking and the ended child from staying
    // a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace

Application& Application::shared()
{
    // Never deleted, so the reference stays valid even during static destruction.
    static Application* application = new Application;
    return *application;
}

void Application::post(const char* name)
{
    foundation::NotificationCenter::defaultCenter().post(name, this);
}

bool Application::launch(std::shared_ptr<ApplicationDelegate> delegate, UserInterfaceIdiom idiom,
                         const foundation::Dictionary& launchOptions)
{
    Screen::main().setIdiom(idiom);
    m_delegate = std::move(delegate);
    // Set before the delegate runs, so it launches as Inactive and becomeActive() below does not
    // return early; a false answer does not stop activation.
    m_state = ApplicationState::Inactive;
    bool result = m_delegate ? m_delegate->didFinishLaunching(*this, launchOptions) : true;
    post("UIApplicationDidFinishLaunchingNotification");
    becomeActive();
    return result;
}

UserInterfaceIdiom Application::userInterfaceIdiom() const
{
    return Screen::main().idiom();
}

void Application::becomeActive()
{
    if (m_state == ApplicationState::Active)
        return;
    m_state = ApplicationState::Active;
    if (m_delegate)
        m_delegate->didBecomeActive(*this);
    post("UIApplicationDidBecomeActiveNotification");
}

void Application::resignActive()
{
    if (m_state != ApplicationState::Active)
        return;
    m_state = ApplicationState::Inactive;
    if (m_delegate)
        m_delegate->willResignActive(*this);
    post("UIApplicationWillResignActiveNotification");
}

void Application::enterBackground()
{
    // From Active this gives two steps, Inactive then Background, each with its own notice; a
    // repeated call gives none.
    resignActive();
    if (m_state == ApplicationState::Background)
        return;
    m_state = ApplicationState::Background;
    if (m_delegate)
        m_delegate->didEnterBackground(*this);
    post("UIApplicationDidEnterBackgroundNotification");
}

void Application::enterForeground()
{
    if (m_state == ApplicationState::Background) {
        m_state = ApplicationState::Inactive;
        if (m_delegate)
            m_delegate->willEnterForeground(*this);
        post("UIApplicationWillEnterForegroundNotification");
    }
    // Does nothing when already Active, so a call without a preceding background step sends no
    // second notice.
    becomeActive();
}

void Application::suspend()
{
    // The background handlers run before the timers are held.
    enterBackground();
    foundation::RunLoop::main().setTimersHeld(true);
}

void Application::resume()
{
    foundation::RunLoop::main().setTimersHeld(false);
    enterForeground();
}

void Application::terminate()
{
    if (m_delegate)
        m_delegate->willTerminate(*this);
    post("UIApplicationWillTerminateNotification");
}

Window* Application::keyWindow() const
{
    return Window::keyWindow();
}

bool Application::canOpenURL(const std::string& url) const
{
    std::string scheme = schemeOf(url);
    return !hasControlCharacters(url)
        && (scheme == "http" || scheme == "https" || scheme == "tel" || scheme == "mailto" || scheme == "sms");
}

bool Application::openURL(const std::string& url)
{
    // Recorded before the check, so refused URLs appear in openedURLs() too.
    m_openedURLs.push_back(url);
    if (!canOpenURL(url)) {
        foundation::logLine("ui::Application: cannot open a URL of scheme \"" + schemeOf(url) + "\"");
        return false;
    }
    std::string scheme = schemeOf(url);
    // If no opener can be started, the URL is logged instead and the call still returns true.
    if ((scheme == "http" || scheme == "https") && openInBrowser(url))
        return true;
    foundation::logLine("ui::Application: open " + url);
    return true;
}

void Application::registerForRemoteNotifications()
{
    // Records that registration was asked for, not that it succeeded; a later failure report
    // leaves it set.
    m_registeredForRemote = true;
    if (m_registrar)
        m_registrar();
}

void Application::didRegisterForRemoteNotifications(const foundation::Bytes& deviceToken)
{
    if (m_delegate)
        m_delegate->didRegisterForRemoteNotifications(*this, deviceToken);
}

void Application::didFailToRegisterForRemoteNotifications(const foundation::Error& error)
{
    if (m_delegate)
        m_delegate->didFailToRegisterForRemoteNotifications(*this, error);
}

void Application::didReceiveRemoteNotification(const foundation::Value& userInfo)
{
    if (m_delegate)
        m_delegate->didReceiveRemoteNotification(*this, userInfo);
}

} // namespace ui
