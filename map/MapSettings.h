#pragma once
// The map module's settings for one device family: its navigation bar's height and whether the map
// screens hide the status bar. A plain value, copied freely across threads.

#include "platform/foundation/Value.h"

class MapSettings {
public:
    static constexpr float DefaultNavigationBarHeight = 38.0f;

    // The defaults: 38 points, status bar hidden.
    MapSettings() { defaultInit(); }
    // The defaults, overridden by the keys the dictionary holds.
    explicit MapSettings(const foundation::Value& dictionary);

    // Takes "navigationBarHeight" (read as a float) and "isNavigationBarHidden" (read as a boolean)
    // when present as a number, boolean or text; anything but a dictionary changes nothing.
    void loadDataFromDictionary(const foundation::Value& dictionary);

    float navigationBarHeight = DefaultNavigationBarHeight;
    bool isNavigationBarHidden = true;

private:
    void defaultInit();
};
