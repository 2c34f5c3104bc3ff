/*
 * Answers for one process-wide device object: the family comes from the main screen, and an
 * orientation change posts a notice only while begin calls outnumber end calls.
 */
#include "platform/ui/Device.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace ui {

Device& Device::currentDevice()
{
    static Device* device = new Device;
    return *device;
}

UserInterfaceIdiom Device::userInterfaceIdiom() const
{
    return Screen::main().idiom();
}

std::string Device::model() const
{
    return userInterfaceIdiom() == UserInterfaceIdiom::Pad ? "iPad" : "iPhone";
}

int Device::compareVersions(std::string_view a, std::string_view b)
{
    // One dotted part at a time as a number; a missing part counts as 0.
    auto next = [](std::string_view& text) {
        long value = 0;
        std::size_t i = 0;
        for (; i < text.size() && text[i] != '.'; ++i)
            if (text[i] >= '0' && text[i] <= '9')
                value = value * 10 + (text[i] - '0');
        // Drops the part with its dot. The last part has no dot, so i + 1 would run one past the
        // end without the min.
        text.remove_prefix(std::min(text.size(), i + 1));
        return value;
    };
    // "9" against "9.0.1" compares 9 with 9, 0 with 0, then 0 with 1, and gives -1.
    while (!a.empty() || !b.empty()) {
        long x = next(a), y = next(b);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

void Device::setOrientation(DeviceOrientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    if (isGeneratingDeviceOrientationNotifications())
        foundation::NotificationCenter::defaultCenter().post("UIDeviceOrientationDidChangeNotification", this);
}

void Device::endGeneratingDeviceOrientationNotifications()
{
    // A surplus end call is ignored, as a negative count would swallow the next begin call.
    if (m_orientationNoticeRequests > 0)
        --m_orientationNoticeRequests;
}

} // namespace ui
