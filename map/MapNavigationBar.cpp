#include "map/MapNavigationBar.h"

#include "map/MapBundle.h"
#include "platform/ui/Device.h"

ui::Size MapNavigationBar::sizeThatFits(ui::Size size) const
{
    return {size.width, MapBundle::sharedInstance().settings().navigationBarHeight};
}

bool MapNavigationBar::usesStandardLayout()
{
    const auto& device = ui::Device::currentDevice();
    return device.userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad
        || ui::Device::compareVersions(device.systemVersion(), "9.0") < 0;
}

void MapNavigationBar::layoutSubviews()
{
    // Phones from 9.0 on keep the entries where they were put when the screen set them.
    if (usesStandardLayout())
        ui::NavigationBar::layoutSubviews();
}
