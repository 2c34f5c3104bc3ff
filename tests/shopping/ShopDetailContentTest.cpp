// The rules the phone page and the tablet panel share: the phone text shown and dialled, picture
// paths that must stay on the web site, and where the hours table sits.

#include "ShopDetailTestSupport.h"

#include "shopping/ShopDetailContent.h"

namespace {

TEST(ShopDetailContent, OnlyALeadingPlusDialsAsDoubleZeroAndOnlyDigitsGoIn)
{
    // A plus counts when nothing but spaces comes before it; in "22+33 44" it is dropped like
    // other signs. Digits are kept wherever they stand, so the 9 in ";ext=9" joins the number.
    // Without a digit the result is empty, even after a plus.
    struct Case {
        const char* shown;
        const char* dialled; // "" : nothing to call
    } cases[] = {
        {"+47 22 33 44 55 ", "tel:004722334455"},
        {"  +47 22 33 44 55", "tel:004722334455"},
        {"22 33 44 55", "tel:22334455"},
        {"22+33 44", "tel:223344"},
        {"(0047) 22-33.44\u00a055", "tel:004722334455"},
        {"22334455;ext=9#*,", "tel:223344559"},
        {"123", "tel:123"},
        {"+", ""},
        {"+ / -", ""},
        {"ring oss", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShopDetailContent::dialURL(c.shown), c.dialled) << c.shown;
}

TEST(ShopDetailContent, ThePhoneTextShownEndsBeforeTheFirstSlash)
{
    // The cut is made right at the slash, so the space before it stays in the text.
    EXPECT_EQ(ShopDetailContent::phoneTitle("+47 22 33 44 55 / +47 22 33 44 56"), "+47 22 33 44 55 ");
    EXPECT_EQ(ShopDetailContent::phoneTitle("22 33 44 55"), "22 33 44 55");
    EXPECT_EQ(ShopDetailContent::phoneTitle("/22 33"), "");
    EXPECT_EQ(ShopDetailContent::phoneTitle(""), "");
}

TEST(ShopDetailContent, APicturePathThatWouldLeaveTheSiteLoadsNothingAndAWholeAddressLoadsAsItIs)
{
    const std::string site = "http://127.0.0.1:8080";
    struct Case {
        const char* path;
        const char* url; // "" : nothing is loaded
    } cases[] = {
        {"/globalassets/shops/logo.png", "http://127.0.0.1:8080/globalassets/shops/logo.png"},
        {"/bilder/min butikk.png", "http://127.0.0.1:8080/bilder/min%20butikk.png"},
        {"//other.example/x.png", "http://127.0.0.1:8080//other.example/x.png"}, // a path on the site
        {"", ""},
        {"bilder/logo.png", ""},
        {"@other.example/x.png", ""},
        {".other.example/x.png", ""},
        {":81/x.png", ""},
        {"/\\other.example/x.png", ""},
        {"/x.png\r\nHost: other.example", ""},
        {"http://other.example/x.png", "http://other.example/x.png"},
        {"HTTPS://other.example/min logo.png", "HTTPS://other.example/min%20logo.png"},
        {"\n    http://127.0.0.1:8080/logo.png\n  ", "http://127.0.0.1:8080/logo.png"}, // indented XML
        {"http://", ""},
        {"http:///x.png", ""},
        {"http://other.example/x.png\r\nHost: evil", ""},
        {"javascript:alert(1)", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShopDetailContent::pictureURL(c.path, site), c.url) << c.path;
    EXPECT_EQ(ShopDetailContent::pictureURL("/logo.png", ""), "") << "no site configured";
    EXPECT_EQ(ShopDetailContent::pictureURL("http://other.example/x.png", ""), "http://other.example/x.png");
}

TEST(ShopDetailContent, TheHoursRowsAreCentredInTheBandBelowTheContent)
{
    // The content ends at 64 + 381 = 445, where the band begins. The offset is half of what the
    // rows leave free: five rows of 14 in 73 give (73 - 70) / 2 = 1.5. Eight rows of 21 need 168
    // of 149, so the offset is -9.5 and the table starts above the band.
    const ui::Rect content{0, 64, 320, 381};
    EXPECT_DOUBLE_EQ(ShopDetailContent::hoursTableY(content, 0, 73, 14), 445 + 36.5);
    EXPECT_DOUBLE_EQ(ShopDetailContent::hoursTableY(content, 5, 73, 14), 445 + 1.5);
    EXPECT_DOUBLE_EQ(ShopDetailContent::hoursTableY(content, 3, 149, 21), 445 + 43);
    EXPECT_DOUBLE_EQ(ShopDetailContent::hoursTableY(content, 8, 149, 21), 445 - 9.5) << "more rows than the band";
}

// A suite name of its own, because GoogleTest does not allow tests with and without a fixture
// class in one suite.
class ShopDetailContentStored : public shopdetailtest::ShopDetailTest {};

TEST_F(ShopDetailContentStored, TheSiteIsTheConfiguredWebSitesOriginAndHoursKeepTheFeedOrder)
{
    EXPECT_EQ(ShopDetailContent::webSiteAddress(), standin.url());
    EXPECT_EQ(ShopDetailContent::pictureURL("/pictures/small.png"), standin.url("/pictures/small.png"));

    // Sorted by name the days would begin with "Fre", so the expected list shows that the order of
    // the feed survives the store.
    store({{.id = 7,
            .name = "Klokker",
            .hours = {{"Man", "06-22"}, {"Tir", "07-21"}, {"Ons", "08-20"}, {"Tor", "09-19"}, {"Fre", "10-18"}}}});
    auto shop = StorageManager::sharedStorageManager().getShopById(7);
    ASSERT_TRUE(shop);
    std::vector<std::string> days;
    for (const auto& hour : ShopDetailContent::sortedHours(*shop))
        days.push_back(hour->day());
    EXPECT_EQ(days, (std::vector<std::string>{"Man", "Tir", "Ons", "Tor", "Fre"}));
}

} // namespace
