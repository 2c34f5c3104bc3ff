/*
 * Looks each key up afresh in the shared map bundle.
 */
#include "map/MapLocalization.h"

#include "map/MapBundle.h"

std::string MapLocalization::text(std::string_view key)
{
    return MapBundle::sharedInstance().localizedString(key);
}
