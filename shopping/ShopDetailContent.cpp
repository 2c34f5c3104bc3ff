/*
 * Turns the raw fields of a shop record into what a page can show, dial or load. The phone text
 * passes through phoneTitle() and then dialURL(), so the number dialled is the one shown. An empty
 * result means there is nothing to dial or fetch.
 */
#include "shopping/ShopDetailContent.h"

#include "core/OperatorWebSite.h"
#include "core/PictureAddress.h"
#include "platform/foundation/PercentEscape.h"

#include <algorithm>

std::string ShopDetailContent::phoneTitle(std::string_view phone)
{
    return std::string(phone.substr(0, phone.find('/')));
}

std::string ShopDetailContent::dialURL(std::string_view phoneTitle)
{
    std::string digits;
    auto first = phoneTitle.find_first_not_of(" \t");
    // A plus counts only as the first character after blanks: "+12 34" gives "tel:001234", while
    // "12+34" gives "tel:1234".
    if (first != std::string_view::npos && phoneTitle[first] == '+')
        digits = "00";
    for (char c : phoneTitle)
        if (c >= '0' && c <= '9')
            digits += c;
    // A lone "+" leaves just the "00" prefix, which is no number to dial.
    if (digits.empty() || digits == "00")
        return {};
    return "tel:" + digits;
}

std::string ShopDetailContent::webSiteAddress()
{
    return OperatorWebSite::address();
}

std::string ShopDetailContent::pictureURL(std::string_view path, std::string_view site)
{
    std::string address = PictureAddress::resolve(path, site);
    return address.empty() ? address : foundation::escapeURLString(address);
}

std::string ShopDetailContent::descriptionHTML(std::string_view description)
{
    return "<style>body {font-family:\"Helvetica Neue\";} p {font-family:\"Helvetica Neue\";margin-bottom:10px;} "
           "br {display:none;}</style>" +
        std::string(description);
}

std::vector<Openhour_ShopRef> ShopDetailContent::sortedHours(Shop& shop)
{
    auto hours = shop.openhour();
    // Stable, so hours with an equal order keep the sequence they came in.
    std::ranges::stable_sort(hours, {}, [](const Openhour_ShopRef& hour) { return hour->order(); });
    return hours;
}

double ShopDetailContent::hoursTableY(ui::Rect content, int rows, double band, double rowHeight)
{
    // Three rows of 30 in a band of 150 start 30 points below the content; rows taller than the
    // band together make the offset negative and move the table up.
    return content.y() + content.height() + (band - rowHeight * rows) / 2;
}
