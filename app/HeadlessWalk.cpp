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
    foundation::RunLoop::main().runUntil([] { return false; }, seconds);
}

void HeadlessWalk::begin()
{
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
