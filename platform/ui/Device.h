#pragma once
// The device the program runs on, as the program sees it: model and system names, the system
// version ("8.0"), the device family, and its orientation with the
// "UIDeviceOrientationDidChangeNotification" notice while notices are switched on. Main thread only.

#include "platform/ui/UserInterfaceIdiom.h"

#include <string>
#include <string_view>

namespace ui {

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

class Device {
public:
    static Device& currentDevice();

    // "iPhone" or "iPad" after the family, as the platform names them in requests.
    std::string model() const;
    std::string name() const { return model(); }
    std::string systemName() const { return "iPhone OS"; }
    const std::string& systemVersion() const { return m_systemVersion; }
    // Tests and front ends choose the system version the program sees.
    void setSystemVersion(std::string version) { m_systemVersion = std::move(version); }
    // Dotted versions compared number by number ("10.0" after "9.0"; "9" equals "9.0"): <0, 0, >0.
    static int compareVersions(std::string_view a, std::string_view b);
    UserInterfaceIdiom userInterfaceIdiom() const;

    DeviceOrientation orientation() const { return m_orientation; }
    // Front ends and tests turn the device; a notice follows while notices are on.
    void setOrientation(DeviceOrientation orientation);
    void beginGeneratingDeviceOrientationNotifications() { ++m_orientationNoticeRequests; }
    void endGeneratingDeviceOrientationNotifications();
    bool isGeneratingDeviceOrientationNotifications() const { return m_orientationNoticeRequests > 0; }

private:
    Device() = default;
    DeviceOrientation m_orientation = DeviceOrientation::Portrait;
    std::string m_systemVersion = "8.0";
    int m_orientationNoticeRequests = 0;
};

} // namespace ui
