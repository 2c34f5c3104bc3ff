/*
 * Sorts a listed text into a web address, a site path or nothing loadable. Resolving trims first,
 * then tries the web address, and needs the site only for a path.
 */
#include "core/PictureAddress.h"

#include "core/StringAdditions.h"

#include <algorithm>
#include <cctype>

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // The casts matter because std::tolower is undefined for negative char values,
               // which bytes above 127 can be.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool hasSeparatorLookalike(std::string_view text)
{
    return std::ranges::any_of(text, [](char c) { return c == '\\' || std::iscntrl(static_cast<unsigned char>(c)); });
}

} // namespace

bool PictureAddress::isWebAddress(std::string_view listed)
{
    for (std::string_view scheme : {"http://", "https://"}) {
        if (startsWithIgnoringCase(listed, scheme)) {
            std::string_view rest = listed.substr(scheme.size());
            return !rest.empty() && rest.find_first_of("/?#") != 0 && !hasSeparatorLookalike(listed);
        }
    }
    return false;
}

bool PictureAddress::isSitePath(std::string_view listed)
{
    return listed.starts_with('/') && !hasSeparatorLookalike(listed);
}

std::string PictureAddress::resolve(std::string_view listed, std::string_view site)
{
    // Trimming must come before the tests: a line break left at the end counts as a control
    // character and would get the text refused.
    const std::string trimmed = trimmingWhitespaceAndNewlines(listed);
    if (isWebAddress(trimmed))
        return trimmed;
    if (site.empty() || !isSitePath(trimmed))
        return {};
    return std::string(site) + trimmed;
}
