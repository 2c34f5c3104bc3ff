#pragma once
// The rules the phone's shop page and the tablet's shop panel share: the phone text shown and the
// address dialled, where a listed picture is fetched from (a path is put on the web site's address;
// one that would leave the site loads nothing), the description's HTML, the opening hours in feed
// order and where their table sits.
// Stateless; the record readers run on the main thread (the store's records are).

#include "core/Openhour_Shop.h"
#include "core/Shop.h"
#include "platform/ui/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

class ShopDetailContent {
public:
    // The text before the first "/" (all of it without one), kept as written.
    static std::string phoneTitle(std::string_view phone);
    // "tel:" with the number's digits alone; a leading "+" dials as "00". Empty without a digit.
    static std::string dialURL(std::string_view phoneTitle);

    // Scheme, host and port of the configured operator web site, no trailing slash; empty when
    // none is configured.
    static std::string webSiteAddress();
    // A whole web address as it is, or the site's address followed by a site path; empty (nothing
    // to load) for anything else (see PictureAddress).
    static std::string pictureURL(std::string_view path, std::string_view site);
    static std::string pictureURL(std::string_view path) { return pictureURL(path, webSiteAddress()); }

    // The style element and the description after it, for the safe web view.
    static std::string descriptionHTML(std::string_view description);

    // The shop's opening hours by `order`, ascending.
    static std::vector<Openhour_ShopRef> sortedHours(Shop& shop);
    // The y of the hours table under `content`: the rows centred in a band of `band` points.
    static double hoursTableY(ui::Rect content, int rows, double band, double rowHeight);
};
