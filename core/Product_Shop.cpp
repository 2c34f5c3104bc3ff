/*
 * Follows the "shop" relation, giving null for a record of another class.
 */
#include "core/Product_Shop.h"

#include "core/Shop.h"

std::shared_ptr<Shop> Product_Shop::shop()
{
    return std::dynamic_pointer_cast<Shop>(relatedOne("shop"));
}
