/*
 * Turns loosely typed JSON values into the few shapes the screens rely on, dropping what does not
 * fit instead of reporting an error. The list readers and the product reader all go through the
 * same test for a usable code, so a record that passes can later be keyed by it. Paging numbers
 * and facet counts pass through a stricter whole-number check. Nothing is kept between calls.
 */
#include "shopping/DutyFreeRecords.h"

#include "core/RecordCode.h"

#include <cmath>
#include <cstdio>

namespace {

// A whole number sent as a JSON number; nullopt for texts, bools and fractions, so a page count
// of "3" or 2.5 cannot drive the paging.
std::optional<std::int64_t> wholeNumber(const foundation::Value& value)
{
    if (value.isInteger())
        return value.integerValue();
    if (value.isReal()) {
        double number = value.doubleValue();
        // The limit lies just under 2^53 (about 9.007e15), up to which a double holds each whole
        // number exactly, so the cast loses nothing: 3.0 becomes 3, while 2.5 and 1e16 give
        // nullopt.
        if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.0e15)
            return std::int64_t(number);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> DutyFreeRecords::code(const foundation::Value& record)
{
    if (!record.isDictionary())
        return std::nullopt;
    auto text = recordCodeText(record["code"]);
    if (!text || text->empty())
        return std::nullopt;
    return text;
}

std::string DutyFreeRecords::text(const foundation::Value& value)
{
    if (const auto* text = value.string())
        return *text;
    if (value.isInteger())
        return std::to_string(value.integerValue());
    if (value.isReal() && std::isfinite(value.doubleValue())) {
        char buffer[32];
        // Fifteen significant digits hide binary rounding: 12.5 prints as "12.5" and 0.1 + 0.2 as
        // "0.3". Sign, digits, point and exponent fit well within the 32 bytes.
        std::snprintf(buffer, sizeof buffer, "%.15g", value.doubleValue());
        return buffer;
    }
    return {};
}

foundation::Array DutyFreeRecords::categories(const foundation::Value& reply)
{
    foundation::Array categories;
    if (const foundation::Array* elements = reply.array()) {
        for (const foundation::Value& element : *elements) {
            if (code(element) && element["name"].isString())
                categories.push_back(element);
        }
    }
    return categories;
}

foundation::Array DutyFreeRecords::subCategories(const foundation::Value& reply)
{
    foundation::Array subCategories;
    if (const foundation::Dictionary* facets = reply.valueForKeyPath("facets.subcategory").dictionary()) {
        for (const auto& [name, count] : *facets) {
            // A count of 0 is still a number and keeps its entry; a count sent as the text "3"
            // drops it.
            if (auto number = wholeNumber(count))
                subCategories.push_back(foundation::Dictionary{{"name", name}, {"count", *number}});
        }
    }
    return subCategories;
}

DutyFreeRecords::ResultPage DutyFreeRecords::resultPage(const foundation::Value& reply)
{
    ResultPage page;
    const foundation::Array* results = reply["results"].array();
    if (results) {
        for (const foundation::Value& element : *results) {
            if (code(element))
                page.results.push_back(element);
        }
    }
    auto current = wholeNumber(reply["currentPage"]);
    auto pages = wholeNumber(reply["numberOfPages"]);
    // Both numbers must be usable, or the page keeps its defaults and paging stops here.
    if (current && pages && *current >= 0) {
        page.currentPage = *current;
        page.numberOfPages = *pages;
        // Pages count from 0: with 3 pages, page 1 gives 1 < 2 and more to come, page 2 gives 2 <
        // 2 and the end. The test looks at the raw list, so a page whose products were all dropped
        // for lack of a code does not stop the paging. Testing for a positive page count first
        // also keeps the subtraction from overflowing.
        page.moreItemsAvailable = results && !results->empty() && *pages > 0 && *current < *pages - 1;
    }
    return page;
}

std::optional<foundation::Value> DutyFreeRecords::product(const foundation::Value& reply)
{
    if (!code(reply))
        return std::nullopt;
    return reply;
}
