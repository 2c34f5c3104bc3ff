#pragma once
// The shopping-list toggle of a product row, shared by the product lists: the note button flips and
// the product goes onto the list or comes off it. Main thread only (the store's main context).

#include "platform/foundation/Value.h"

#include <string>

namespace ui {
class Button;
}

class ShoppingListToggle {
public:
    ShoppingListToggle() = delete;

    // Flips `note`. Selected now: the product, marked "isAlcohol" = "alcohol" when `alcohol` (the
    // mark stays in `product`), is added as JSON text under the store code and store type.
    // Unselected now: the product is taken off by the store code and its code.
    static void toggle(ui::Button& note, foundation::Value& product, const std::string& storeId, long storeType,
                       bool alcohol);
};
