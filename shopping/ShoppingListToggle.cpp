/*
 * Flips the note button first and then acts on its new state, so the button's state alone decides
 * between adding and removing. An added product is stored as JSON text.
 */
#include "shopping/ShoppingListToggle.h"

#include "core/StorageManager.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/ui/Button.h"
#include "shopping/DutyFreeRecords.h"

void ShoppingListToggle::toggle(ui::Button& note, foundation::Value& product, const std::string& storeId,
                                long storeType, bool alcohol)
{
    note.setSelected(!note.isSelected());
    auto& storage = StorageManager::sharedStorageManager();
    if (note.isSelected()) {
        // The mark has to be set before the product is turned into JSON, or the stored text would
        // lack it.
        if (alcohol && product.isDictionary())
            product.mutableDictionary()["isAlcohol"] = "alcohol";
        if (auto json = foundation::JSONSerialization::dataWithJSONObject(product))
            storage.addElementToShopingList(storeId, int(storeType), *json);
    } else {
        storage.deleteProductFromShopingList(storeId, DutyFreeRecords::code(product).value_or(""));
    }
}
