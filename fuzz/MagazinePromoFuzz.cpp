// The magazine service's reply as the app reads it: a record comes only from a JSON object; it is
// of an edition released by now, with that edition's readable release date; the phone's and the
// tablet's records differ in nothing but the cover; and an edition released later than the record's
// is never passed over.

#include "fuzz/FuzzSupport.h"

#include "core/StringAdditions.h"
#include "core/Utils.h"
#include "platform/foundation/JSONSerialization.h"
#include "shopping/MagazinePromoReader.h"

namespace {

using foundation::Value;

// 2026-12-16T09:30:00Z.
const foundation::Date Now = foundation::Date::fromTimeIntervalSince1970(1797413400);

// Every edition's readable release date, not later than now and later than `than`.
bool releasedBetween(const Value& reply, foundation::Date than)
{
    const foundation::Array* editions = reply["editions"].array();
    if (!editions)
        return false;
    for (const Value& edition : *editions) {
        const std::string* text = edition["release_date"].string();
        auto date = text ? Utils::dateFromDateTimeString(trimmingWhitespaceAndNewlines(*text)) : std::nullopt;
        if (date && than < *date && !(Now < *date))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body = FuzzSupport::text(data, size);
    auto phone = MagazinePromoReader::promoFromReply(body, Now, ui::UserInterfaceIdiom::Phone);
    auto tablet = MagazinePromoReader::promoFromReply(body, Now, ui::UserInterfaceIdiom::Pad);
    auto reply = foundation::JSONSerialization::JSONObjectWithData(body, foundation::JSONSerialization::TopLevel::Object);
    if (phone.has_value() != reply.has_value() || tablet.has_value() != reply.has_value())
        FuzzSupport::fail("a record read from a body that is no JSON object, or no answer from one that is");
    if (!phone)
        return 0;
    if (phone->has_value() != tablet->has_value())
        FuzzSupport::fail("the device families disagree on whether an edition is released");
    if (!*phone)
        return 0;

    const PromoObject& promo = **phone;
    auto released = promo.releaseDate().date();
    if (!released || Now < *released)
        FuzzSupport::fail("the record's edition is not released by now");
    if (releasedBetween(*reply, *released))
        FuzzSupport::fail("a later edition released by now was passed over");
    for (const auto& property : PromoObject::classPropertyList()) {
        if (property.name != "editionCoverURLString" && promo.valueForKey(property.name) != (*tablet)->valueForKey(property.name))
            FuzzSupport::fail("the phone's and the tablet's records differ beyond the cover");
    }
    if (auto archive = promo.archivedData(); archive && !PromoObject::unarchiveObjectWithData(*archive))
        FuzzSupport::fail("the record does not read back from its archive");
    return 0;
}
