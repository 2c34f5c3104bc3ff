/*
 * Holds the waiting and picture-taking that the walks build on. Waits run the main loop until a
 * condition holds or time runs out, and a timeout sets m_waitFailed. The next shot reads and
 * clears that flag, so a walk can ignore a wait's own result and still see the step fail at its
 * picture.
 */
#include "headless/HeadlessWalk.h"

#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/AlertView.h"

#include <utility>

HeadlessWalk::HeadlessWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out,
                           std::string prefix)
    : m_window(std::move(window))
    , m_folder(std::move(folder))
    , m_out(out)
    , m_prefix(std::move(prefix))
{
}

namespace {

void sayBusy(std::ostream& out, double seconds)
{
    out << "The app was not idle after " << seconds << " s: still " << foundation::RunLoop::main().busyWith() << ".\n";
}

} // namespace

bool HeadlessWalk::waitUntilIdle(std::ostream& out)
{
    auto& loop = foundation::RunLoop::main();
    if (loop.runUntil([&loop] { return loop.isIdle(); }, LoadTimeout))
        return true;
    sayBusy(out, LoadTimeout);
    return false;
}

bool HeadlessWalk::settle()
{
    bool idle = waitUntilIdle(m_out);
    // Only ever set here, never cleared: a later wait that succeeds must not hide an earlier
    // timeout.
    m_waitFailed = m_waitFailed || !idle;
    return idle;
}

bool HeadlessWalk::waitFor(const std::string& what, const std::function<bool()>& ready, double timeout)
{
    // Both at one instant: the app's last work may still change what `ready` saw.
    auto& loop = foundation::RunLoop::main();
    if (loop.runUntil([&] { return loop.isIdle() && ready(); }, timeout))
        return true;
    // Asked again after the timeout to tell the two causes apart: either the awaited state never
    // came, or it did and the app stayed busy.
    if (!ready())
        m_out << "The " << what << " did not come.\n";
    else
        sayBusy(m_out, timeout);
    m_waitFailed = true;
    return false;
}

bool HeadlessWalk::waitForPictures()
{
    ui::TestDriver driver(m_window);
    return waitFor("pictures in view", [&driver] { return driver.viewsAwaitingPictures().empty(); });
}

int HeadlessWalk::closeAlerts()
{
    int closed = 0;
    while (auto* alert = ui::AlertView::visibleAlert()) {
        alert->dismissWithClickedButtonIndex(0, false);
        ++closed;
        // Settled before looking again, as closing one alert may bring up the next.
        settle();
    }
    return closed;
}

bool HeadlessWalk::boardLoaded(bool loaded)
{
    // Settles first, so that an alert raised by the load's last work is on screen when it is
    // looked for.
    settle();
    if (auto* alert = ui::AlertView::visibleAlert()) {
        m_out << "The board says: " << alert->message() << "\n";
        return false;
    }
    return loaded;
}

void HeadlessWalk::begin()
{
    std::error_code error;
    // An error here does not stop the walk; a folder that could not be made shows up when a
    // picture can't be written.
    std::filesystem::create_directories(m_folder, error);
    if (m_prefix.empty()) // a walk inside another one goes on with its list
        m_out << "Screenshots:\n";
}

bool HeadlessWalk::shot(const std::string& name, const std::string& detail)
{
    ui::TestDriver driver(m_window);
    auto path = m_folder / (m_prefix + name + ".png");
    // Cleared before the picture is written, so one timeout fails one picture and not those after
    // it. The picture is still written, which shows the state the wait was stuck in.
    const bool waited = !std::exchange(m_waitFailed, false);
    if (auto written = driver.screenshot(path); !written) {
        m_out << "Could not write " << path.string() << ": " << written.error().localizedDescription << "\n";
        return false;
    }
    m_out << "  " << path.string() << (detail.empty() ? "" : "  " + detail) << "\n";
    return waited;
}

bool HeadlessWalk::calculatorShot(const std::string& name,
                                  const std::vector<std::pair<std::string, std::string>>& zonePrices)
{
    std::string detail;
    // An empty list counts as unpriced, so the step fails although no single price was missing.
    bool priced = !zonePrices.empty();
    for (const auto& [zone, price] : zonePrices) {
        // The pairs P1 "60,-" and P2 "-" give "(P1 60,-; P2 -)", and the lone dash of P2 makes the
        // step fail. The closing bracket is added below, and only if there is text.
        detail += (detail.empty() ? "(" : "; ") + zone + " " + price;
        priced = priced && price != "-";
    }
    bool ok = shot(name, detail.empty() ? detail : detail + ")");
    if (!priced)
        m_out << "A car park shows no calculator price.\n";
    return ok && priced;
}
