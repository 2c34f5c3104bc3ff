#pragma once
// The map module's texts: every text the map shows comes from its own string table
// "MapLocalization" in the module bundle, never from the application's tables. Any thread.

#include <string>
#include <string_view>

class MapLocalization {
public:
    // The current language's text of `key`; the key itself when the table lacks it.
    static std::string text(std::string_view key);
};
