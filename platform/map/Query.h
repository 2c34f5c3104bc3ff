#pragma once
// What a feature layer's selection asks its service for: a where clause, the fields to return
// ("*" for all) and whether to return the geometry. Plain value.

#include <string>
#include <vector>

namespace map {

struct Query {
    std::string where = "1=1";
    std::vector<std::string> outFields{"*"};
    bool returnGeometry = true;
};

// How a selection's result meets the layer's earlier one: the map uses only a new selection,
// which replaces it.
enum class SelectionMethod { New };

} // namespace map
