#pragma once
// Where a picture named by a list (a promotion, a shop, a product, a map place) is fetched from:
// lists give either a whole web address, used as it is, or a path relative to the base the list's
// paths are put on. Stateless: any thread.

#include <string>
#include <string_view>

class PictureAddress {
public:
    // Yes for an http or https address with a host (letter case of the scheme aside).
    static bool isWebAddress(std::string_view listed);
    // A site path: it starts with "/" and holds no backslash or control character, so appended to
    // "http://host" it stays on that host ("@other.host/x", ".other.host" or ":81" would not).
    static bool isSitePath(std::string_view listed);
    // The listed text without the blanks and line ends an indented list puts around it; a web
    // address as it is; a site path after `site` ("http://host[:port]", no trailing slash); empty
    // (nothing to load) for anything else, or a path when there is no site.
    static std::string resolve(std::string_view listed, std::string_view site);
};
