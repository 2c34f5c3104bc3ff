/*
 * Puts the defaults in place and then overrides, key by key, what the dictionary holds as a number
 * or text, so a missing key keeps its earlier value.
 */
#include "map/MapSettings.h"

MapSettings::MapSettings(const foundation::Value& dictionary)
{
    // Runs first, since it would overwrite loaded values.
    defaultInit();
    loadDataFromDictionary(dictionary);
}

void MapSettings::defaultInit()
{
    navigationBarHeight = DefaultNavigationBarHeight;
    isNavigationBarHidden = true;
}

void MapSettings::loadDataFromDictionary(const foundation::Value& dictionary)
{
    if (!dictionary.isDictionary())
        return;
    if (const foundation::Value& height = dictionary["navigationBarHeight"]; height.isNumber() || height.isString())
        navigationBarHeight = float(height.doubleValue());
    if (const foundation::Value& hidden = dictionary["isNavigationBarHidden"]; hidden.isNumber() || hidden.isString())
        isNavigationBarHidden = hidden.boolValue();
}
