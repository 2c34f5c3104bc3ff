#include "platform/ui/Device.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"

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
    if (m_orientationNoticeRequests > 0)
        --m_orientationNoticeRequests;
}

} // namespace ui
