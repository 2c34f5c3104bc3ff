/*
 * Maps rows of a stores list to store types and store types to display titles. The type is an
 * index into the title table, so the order of its entries must match the numbers favoriteStoreType
 * gives.
 */
#include "shopping/StoreType.h"

#include "platform/foundation/LocalizedStrings.h"

#include <algorithm>
#include <iterator>

#include <unicode/locid.h>
#include <unicode/unistr.h>

std::optional<std::string> favoriteStoreTitle(long storeType)
{
    struct Store { const char* name; const char* direction; };
    static constexpr Store stores[] = {
        {"Duty Free", "dutyfree.arrival"},
        {"Duty Free", "dutyfree.departure"},
        {"Travel Value Fashion", "dutyfree.departure"},
        {"Travel Value", "dutyfree.departure"},
    };
    if (storeType < 0 || storeType >= long(std::size(stores)))
        return std::nullopt;
    const Store& store = stores[storeType];
    const std::string title = std::string(store.name) + ", " + foundation::localizedString(store.direction);
    std::string upper;
    // ICU upper-cases letters beyond ASCII too, and the root locale keeps the result independent
    // of the device's language.
    icu::UnicodeString::fromUTF8(title).toUpper(icu::Locale::getRoot()).toUTF8String(upper);
    return upper;
}

long favoriteStoreType(ui::IndexPath indexPath)
{
    if (indexPath.section == 0)
        return 0;
    // Row 0 gives 1, and row 5 is capped at 2 and gives 3.
    return std::min(indexPath.row, 2) + 1;
}
