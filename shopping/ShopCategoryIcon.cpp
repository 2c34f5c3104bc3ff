/*
 * Turns a shop's category into a picture in three steps: localized text, key, file name. Phone and
 * tablet share the first and last steps and differ in the key. The phone can find no key and then
 * asks for the general picture outright, while the tablet makes a key from any text and relies on
 * the fallback name given to imageNamed().
 */
#include "shopping/ShopCategoryIcon.h"

#include "platform/foundation/LocalizedStrings.h"

namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search goes on behind the inserted text, so a replacement is not matched again. `from`
    // must not be empty, or every position would match and the text would grow without end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

const std::map<std::string, std::string, std::less<>>& ShopCategoryIcon::ShopCategory()
{
    // "watches_jewerly" is the phone pictures' own spelling.
    static const std::map<std::string, std::string, std::less<>> table{
        {"bar", "bar"},
        {"fast food", "fast_food"},
        {"coffeeshop", "coffeeshop"},
        {"electronics", "electronics"},
        {"fashion", "fashion"},
        {"restaurant", "restaurant"},
        {"kiosk", "kiosk"},
        {"duty free", "duty_free"},
        {"gifts", "gifts"},
        {"books", "books"},
        {"watches and jewelry", "watches_jewerly"},
        {"perfume & cosmetics", "perfume_cosmetics"},
    };
    return table;
}

std::string ShopCategoryIcon::categoryText(std::string_view category)
{
    return foundation::localizedString("shops.category." + std::string(category));
}

std::optional<std::string> ShopCategoryIcon::phoneKey(std::string_view categoryText)
{
    const auto& table = ShopCategory();
    // The match is exact, so "Bar" is not found; std::less<> allows the lookup without building a
    // string.
    auto found = table.find(categoryText);
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

std::string ShopCategoryIcon::tabletKey(std::string_view categoryText)
{
    std::string key(categoryText);
    // The longer separators go first: "watches and jewelry" becomes "watches_jewelry", while
    // replacing blanks first would leave "watches_and_jewelry".
    replaceAll(key, " and ", "_");
    replaceAll(key, " & ", "_");
    replaceAll(key, " ", "_");
    return key;
}

std::string ShopCategoryIcon::pictureName(std::string_view key)
{
    return "shops_icon_" + std::string(key) + "_iPhone.png";
}

std::shared_ptr<ui::Image> ShopCategoryIcon::phoneIcon(const Shop& shop)
{
    if (auto key = phoneKey(categoryText(shop.category())))
        return ui::Image::imageNamed(pictureName(*key), GeneralIconName);
    return ui::Image::imageNamed(GeneralIconName);
}

std::shared_ptr<ui::Image> ShopCategoryIcon::tabletIcon(const Shop& shop)
{
    // A text outside the table makes a name no picture has ("shops_icon___iPhone.png" for " ").
    return ui::Image::imageNamed(pictureName(tabletKey(categoryText(shop.category()))), GeneralIconName);
}
