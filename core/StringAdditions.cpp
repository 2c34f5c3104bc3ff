#include "core/StringAdditions.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Md5.h"

std::optional<std::string> md5(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    return foundation::md5Hex(text);
}

std::optional<std::string> fileNameFromUrlString(std::string_view urlString)
{
    return md5(urlString);
}

std::string stripByStrippingHTML(std::string_view text)
{
    // One left-to-right scan removes the same stretches as repeatedly removing the first match of
    // "<[^>]+>": a removal never joins its neighbours into a new tag, because the leftmost match
    // already starts at the earliest "<" that is not yet closed. A hand scan also cannot overflow
    // the stack the way a backtracking regex can on long outside texts.
    std::string result;
    result.reserve(text.size());
    size_t position = 0;
    while (position < text.size()) {
        size_t open = text.find('<', position);
        if (open == std::string_view::npos)
            break;
        size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos)
            break;
        if (close == open + 1) { // "<>" is no tag
            result.append(text.substr(position, close + 1 - position));
        } else {
            result.append(text.substr(position, open - position));
        }
        position = close + 1;
    }
    result.append(text.substr(std::min(position, text.size())));
    return result;
}

foundation::Value objectForKeyLocalized(const foundation::Value& dictionary, std::string_view key)
{
    if (foundation::localizedString("shops.prefix") == "en") {
        const foundation::Value& english = dictionary[std::string(key) + "eng"];
        if (!english.isNull())
            return english;
    }
    return dictionary[key];
}

bool isEmpty(std::string_view text)
{
    return trimmingWhitespaceAndNewlines(text).empty();
}

std::optional<std::string> stringBetweenString(std::string_view text, std::string_view start, std::string_view end)
{
    size_t found = text.find(start);
    if (start.empty() || found == std::string_view::npos)
        return std::nullopt;
    size_t from = found + start.size();
    size_t to = end.empty() ? std::string_view::npos : text.find(end, from);
    std::string_view between = text.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from);
    if (between.empty())
        return std::nullopt;
    return std::string(between);
}

bool containsString(std::string_view text, std::string_view needle)
{
    return !needle.empty() && text.find(needle) != std::string_view::npos;
}

std::string urlStringByAddigGetValue(std::string_view urlString, std::string_view value, std::string_view key)
{
    std::string url(urlString);
    size_t found = key.empty() ? std::string::npos : url.find(key);
    if (found == std::string::npos)
        return url + "&" + std::string(key) + "=" + std::string(value);
    size_t from = std::min(found + key.size() + 1, url.size());
    size_t to = url.find('&', from);
    url.replace(from, (to == std::string::npos ? url.size() : to) - from, value);
    return url;
}
