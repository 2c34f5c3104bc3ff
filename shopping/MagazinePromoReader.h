#pragma once
// Reads the magazine service's JSON reply into the magazine record that the magazine page shows,
// and stores it where the page looks. Nothing in the program fetches the reply yet; a fetch hands
// its body here (on any thread) and then clears the delegate's flag and posts
// BaseMagazinePromoViewController::MagazinePromoLoadedNotification.
// No state: thread-safe, but storing writes the user defaults, so store from one thread at a time.

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "platform/ui/UserInterfaceIdiom.h"
#include "shopping/PromoObject.h"

#include <expected>
#include <optional>
#include <string_view>

class MagazinePromoReader {
public:
    // User default: YES when the last record stored is of a newer edition than the one before it.
    static constexpr const char* ChangedKey = "kMagazinePromoChanged";

    // The record of the newest edition released by `now`: of the reply's "editions" in release
    // order, the last whose "release_date" (a feed time) is not later than now. Its id, title,
    // release date, its last "edition_text" entry, the device family's cover ("cover_tablet" or
    // "cover_phone"), the "url" of its first "staticlinks" entry aimed at "app_store_app_url" and
    // the last "content_text" entry of its last "statictext" entry. Editions without a readable
    // release date are skipped. nullopt when no edition is released yet; an error for a body that
    // is no JSON object.
    static std::expected<std::optional<PromoObject>, foundation::Error>
    promoFromReply(std::string_view body, foundation::Date now, ui::UserInterfaceIdiom idiom);

    // Stores the record under PromoObject::StoreKey and sets ChangedKey: YES when no record was
    // stored before or this one is released later than the stored one, else NO. False, with
    // nothing changed, for a record that cannot be archived.
    static bool storePromo(const PromoObject& promo);

    // Both, as the delegate treats a fetched body: the record of the released edition is stored;
    // a body that is no JSON object is logged ("JSON error = ...") and stores nothing. True when a
    // record was stored.
    static bool storePromoFromReply(std::string_view body, foundation::Date now, ui::UserInterfaceIdiom idiom);
};
