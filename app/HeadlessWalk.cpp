/*
 * Gives a walk its waits and its pictures, with a line of output for each picture or failure. A
 * walk calls begin first, then alternates its own steps with settle and shot. A failed picture is
 * printed and returned as false, so the walk itself decides whether to go on.
 */
#include "app/HeadlessWalk.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/TestDriver.h"

HeadlessWalk::HeadlessWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out,
                           std::string prefix)
    : m_window(std::move(window))
    , m_folder(std::move(folder))
    , m_out(out)
    , m_prefix(std::move(prefix))
{
}

void HeadlessWalk::settle(double seconds)
{
    // The condition is never met, so the loop runs for the full time.
    foundation::RunLoop::main().runUntil([] { return false; }, seconds);
}

void HeadlessWalk::begin()
{
    // With an error code a folder that can't be made doesn't throw.
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (m_prefix.empty()) // a walk inside another one goes on with its list
        m_out << "Screenshots:\n";
}

bool HeadlessWalk::shot(const std::string& name, const std::string& detail)
{
    ui::TestDriver driver(m_window);
    auto path = m_folder / (m_prefix + name + ".png");
    if (auto written = driver.screenshot(path); !written) {
        m_out << "Could not write " << path.string() << ": " << written.error().localizedDescription << "\n";
        return false;
    }
    m_out << "  " << path.string() << (detail.empty() ? "" : "  " + detail) << "\n";
    return true;
}

bool HeadlessWalk::calculatorShot(const std::string& name,
                                  const std::vector<std::pair<std::string, std::string>>& zonePrices)
{
    std::string detail;
    bool priced = !zonePrices.empty();
    for (const auto& [zone, price] : zonePrices) {
        // Pairs P1 "60,-" and P2 "-" give "(P1 60,-; P2 -)", and the "-" makes the result false.
        // An empty list is false too.
        detail += (detail.empty() ? "(" : "; ") + zone + " " + price;
        priced = priced && price != "-";
    }
    bool ok = shot(name, detail.empty() ? detail : detail + ")");
    if (!priced)
        m_out << "A car park shows no calculator price.\n";
    return ok && priced;
}
