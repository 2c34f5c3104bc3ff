#pragma once
// The category icon of a shop or restaurant row: the feed's category goes through the localized
// "shops.category.<category>" to one of the fixed category texts, which names the picture
// "shops_icon_<key>_iPhone.png". The phone looks the text up in its table; the tablet turns the text
// into the key by rule (the two disagree only on watches and jewellery). Main thread for the
// pictures; the key functions are pure.

#include "core/Shop.h"
#include "platform/ui/Image.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class ShopCategoryIcon {
public:
    ShopCategoryIcon() = delete;

    // The general shop picture, for a category without an icon of its own.
    static constexpr const char* GeneralIconName = "shops_icon_general_iPhone.png";

    // Category text to icon key, the phone list's table.
    static const std::map<std::string, std::string, std::less<>>& ShopCategory();
    // The localized text of "shops.category.<category>" (" " when there is none).
    static std::string categoryText(std::string_view category);
    // The phone's key for a category text; nullopt for a text outside the table.
    static std::optional<std::string> phoneKey(std::string_view categoryText);
    // The tablet's key: the text with " and ", then " & ", then every blank made "_".
    static std::string tabletKey(std::string_view categoryText);
    // "shops_icon_<key>_iPhone.png".
    static std::string pictureName(std::string_view key);

    // The row icons of a shop: the general shop picture when its category has none of its own.
    static std::shared_ptr<ui::Image> phoneIcon(const Shop& shop);
    static std::shared_ptr<ui::Image> tabletIcon(const Shop& shop);
};
