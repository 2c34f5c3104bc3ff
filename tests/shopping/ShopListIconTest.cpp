// The category icons of the shop lists: the feed's category through the localized texts to the
// phone's table and the tablet's rule, and a picture in the bundle for every key either makes.

#include "shopping/ShopCategoryIcon.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(ShopListIcon, FeedCategoriesGiveThePhoneAndTabletKeys)
{
    struct Case {
        const char* category; // as the feed writes it
        const char* text;     // its localized text
        std::optional<std::string> phone;
        std::string tablet;
    } cases[] = {
        {"Bar", "bar", "bar", "bar"},
        {"Hurtigmat", "fast food", "fast_food", "fast_food"},
        {"Kaffebar", "coffeeshop", "coffeeshop", "coffeeshop"},
        {"Elektronikk", "electronics", "electronics", "electronics"},
        {"Mote", "fashion", "fashion", "fashion"},
        {"Restaurant", "restaurant", "restaurant", "restaurant"},
        {"Kiosk", "kiosk", "kiosk", "kiosk"},
        {"duty free", "duty free", "duty_free", "duty_free"},
        {"Gaver", "gifts", "gifts", "gifts"},
        {"Bøker", "books", "books", "books"},
        // The one key the two forms spell differently.
        {"Klokker og smykker", "watches and jewelry", "watches_jewerly", "watches_jewelry"},
        {"Parfyme og kosmetikk", "perfume & cosmetics", "perfume_cosmetics", "perfume_cosmetics"},
        // Outside the texts: no phone icon; the tablet's rule makes a name no picture has.
        {"Optiker", " ", std::nullopt, "_"},
        {"", " ", std::nullopt, "_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        const std::string text = ShopCategoryIcon::categoryText(c.category);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(ShopCategoryIcon::phoneKey(text), c.phone);
        EXPECT_EQ(ShopCategoryIcon::tabletKey(text), c.tablet);
        if (c.phone) {
            EXPECT_TRUE(ui::Image::imageNamed(ShopCategoryIcon::pictureName(*c.phone)));
        }
        EXPECT_EQ(ui::Image::imageNamed(ShopCategoryIcon::pictureName(c.tablet)) != nullptr, c.phone.has_value());
    }
}

TEST(ShopListIcon, TheTabletRuleReplacesJoinersBeforeBlanks)
{
    struct Case {
        const char* text;
        const char* key;
    } cases[] = {
        {"watches and jewelry", "watches_jewelry"},
        {"perfume & cosmetics", "perfume_cosmetics"},
        {"fast food", "fast_food"},
        {"bread and butter and jam", "bread_butter_jam"},
        {"a & b and c d", "a_b_c_d"},
        {"brand", "brand"}, // "and" inside a word stays
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShopCategoryIcon::tabletKey(c.text), c.key) << c.text;
    EXPECT_EQ(ShopCategoryIcon::pictureName("bar"), "shops_icon_bar_iPhone.png");
    EXPECT_EQ(ShopCategoryIcon::ShopCategory().size(), 12u);
}

} // namespace
