#pragma once
// The four built-in duty-free stores as store types: 0 arrival, 1 departure duty-free, 2 departure
// fashion, 3 departure travel store, as the stores list's rows give them. Pure functions.

#include "platform/ui/IndexPath.h"

#include <optional>
#include <string>

// "NAME, DIRECTION" upper-cased (localized direction); nullopt for any other type.
std::optional<std::string> favoriteStoreTitle(long storeType);
// Section 0 gives 0; in another section row 0 gives 1, row 1 gives 2, any later row 3.
long favoriteStoreType(ui::IndexPath indexPath);
