#pragma once
// The made-up world of the stand-in's flight feed: the airports it flies to (plain city names)
// and its invented airlines. Constant data: any thread.

#include <span>
#include <string_view>

namespace standin {

struct CatalogueAirport {
    std::string_view code;
    std::string_view name;
    char region; // 'D' domestic, 'S' within the passport-free area, 'I' international
};

struct CatalogueAirline {
    std::string_view code;
    std::string_view name;
};

class Catalogue {
public:
    // Every airport the generated flights use.
    static std::span<const CatalogueAirport> airports();
    // Listed by the name service but never flown to, as a real list has.
    static std::span<const CatalogueAirport> extraAirports();
    static std::span<const CatalogueAirline> airlines();
};

} // namespace standin
