/*
 * Picks the newest already released edition from a JSON reply and saves it as the stored promo.
 * The reply is parsed into dated editions, one of them is turned into a promo object, and storing
 * it also records in the user defaults whether it is news compared with the previous one. A reply
 * that cannot be parsed is an error, while one with no released edition is a valid empty result;
 * neither touches the stored promo. The time and the device kind are passed in, so the choice
 * depends on the arguments alone.
 */
#include "shopping/MagazinePromoReader.h"

#include "core/StringAdditions.h"
#include "core/Utils.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using foundation::Value;

// A text value with its surrounding white space dropped; nullopt for any other value.
std::optional<std::string> trimmedText(const Value& value)
{
    const std::string* text = value.string();
    if (!text)
        return std::nullopt;
    return trimmingWhitespaceAndNewlines(*text);
}

// The last element of the entry's array under `key`, null when there is none.
const Value& lastOf(const Value& entry, std::string_view key)
{
    // The result refers into the entry itself, so it can be used only while the parsed reply
    // exists.
    const foundation::Array* list = entry[key].array();
    return list && !list->empty() ? list->back() : Value::null();
}

// Identifiers come as text or as whole numbers.
std::optional<std::string> identifier(const Value& value)
{
    // The number 42 becomes "42"; a value that is neither a whole number nor text gives nullopt.
    if (value.isInteger())
        return std::to_string(value.integerValue());
    return trimmedText(value);
}

// The "url" of the first "staticlinks" entry aimed at the magazine's application page.
const Value& appPageLink(const Value& edition)
{
    // The search ends at the first matching target, even if its "url" is not text; later matches
    // are not tried.
    if (const foundation::Array* links = edition["staticlinks"].array())
        for (const Value& link : *links)
            if (trimmedText(link["target"]) == "app_store_app_url")
                return link["url"];
    return Value::null();
}

// Setters for optional values run only when the value is present with the right type, so a missing
// one leaves the promo's default. The release date is always set.
PromoObject promoFrom(const Value& edition, foundation::Date released, ui::UserInterfaceIdiom idiom)
{
    PromoObject promo;
    if (auto id = identifier(edition["id"]))
        promo.setEditionID(*id);
    if (const std::string* title = edition["title"].string())
        promo.setEditionTitle(*title);
    // There is no fallback between the two keys: a tablet edition without "cover_tablet" gets no
    // cover, even if a phone cover is given.
    const char* coverKey = idiom == ui::UserInterfaceIdiom::Pad ? "cover_tablet" : "cover_phone";
    if (auto cover = trimmedText(edition[coverKey]))
        promo.setEditionCoverURLString(*cover);
    promo.setReleaseDate(released);
    if (const foundation::Dictionary* texts = lastOf(edition, "edition_text").dictionary())
        promo.setEditionTexts(*texts);
    // The isString test ensures that trimmedText returns a value, which the dereference below
    // needs.
    if (const Value& link = appPageLink(edition); link.isString())
        promo.setStaticLinkURLString(*trimmedText(link));
    // Takes the last "content_text" of the last "statictext"; if either array is missing or empty,
    // the static texts stay unset.
    if (const foundation::Dictionary* texts = lastOf(lastOf(edition, "statictext"), "content_text").dictionary())
        promo.setEditionStaticTexts(*texts);
    return promo;
}

} // namespace

std::expected<std::optional<PromoObject>, foundation::Error>
MagazinePromoReader::promoFromReply(std::string_view body, foundation::Date now, ui::UserInterfaceIdiom idiom)
{
    auto reply = foundation::JSONSerialization::JSONObjectWithData(body, foundation::JSONSerialization::TopLevel::Object);
    if (!reply)
        return std::unexpected(reply.error());
    // The edition is pointed to, not copied, so these entries must not outlive the parsed reply.
    struct Released {
        foundation::Date date;
        const Value* edition;
    };
    std::vector<Released> editions;
    if (const foundation::Array* list = (*reply)["editions"].array()) {
        for (const Value& edition : *list) {
            auto text = trimmedText(edition["release_date"]);
            // An edition whose release date is missing, not text or unreadable is left out and can
            // never be chosen.
            if (auto date = text ? Utils::dateFromDateTimeString(*text) : std::nullopt)
                editions.push_back({*date, &edition});
        }
    }
    // Equal dates keep the order of the reply, so of two editions released at the same moment the
    // one listed later is chosen.
    std::stable_sort(editions.begin(), editions.end(),
                     [](const Released& a, const Released& b) { return a.date < b.date; });
    // Finds the first edition still to come; the one before it is the newest released. With dates
    // 1, 5 and 9 and now at 5, this stops at 9 and 5 is taken, so an edition counts as released at
    // its exact time.
    auto later = std::ranges::find_if(editions, [now](const Released& entry) { return now < entry.date; });
    // True when every edition lies in the future and also when the list is empty, where begin and
    // end are the same.
    if (later == editions.begin())
        return std::optional<PromoObject>();
    const Released& newest = *std::prev(later);
    return promoFrom(*newest.edition, newest.date, idiom);
}

bool MagazinePromoReader::storePromo(const PromoObject& promo)
{
    // A record the archive cannot hold (texts a property list cannot carry) changes nothing.
    if (!promo.archivedData())
        return false;
    // Has to be read before promo.store() below replaces it, or the new promo would be compared
    // with itself.
    auto stored = PromoObject::storedPromo();
    std::optional<foundation::Date> storedDate = stored ? stored->releaseDate().date() : std::nullopt;
    std::optional<foundation::Date> newDate = promo.releaseDate().date();
    // True with nothing stored, with a later date than the stored one, or with a date where the
    // stored promo has none. The same date, an earlier one or a new promo without a date gives
    // false.
    const bool changed = !stored || (newDate && (!storedDate || *storedDate < *newDate));
    // Written for false as well, so a true left by an earlier call does not linger.
    foundation::UserDefaults::standard().setObject(ChangedKey, Value(changed));
    return promo.store();
}

bool MagazinePromoReader::storePromoFromReply(std::string_view body, foundation::Date now,
                                              ui::UserInterfaceIdiom idiom)
{
    auto promo = promoFromReply(body, now, idiom);
    if (!promo) {
        foundation::logLine("JSON error = " + promo.error().localizedDescription);
        return false;
    }
    // The outer value is the parse result and the inner one the optional promo. With no released
    // edition the right side is not evaluated, so nothing is written and false is returned.
    return *promo && storePromo(**promo);
}
