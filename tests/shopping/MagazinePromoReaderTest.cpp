// The magazine service's reply read into the magazine record: the newest edition released by now
// (editions out of order, one still to come, one without a readable date, values padded with white
// space), the device family's cover, the application page's link and the texts; and storing it with
// the mark of a newer edition.

#include "shopping/MagazinePromoReader.h"

#include "core/Utils.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using foundation::Dictionary;
using ui::UserInterfaceIdiom;

std::string recordedReply()
{
    std::ifstream file(std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "shopping"
                       / "magazine_editions.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

foundation::Date at(const char* feedTime)
{
    return *Utils::dateFromDateTimeString(feedTime);
}

TEST(MagazinePromoReader, TakesTheNewestEditionReleasedByNow)
{
    const std::string reply = recordedReply();
    ASSERT_FALSE(reply.empty());

    auto phone = MagazinePromoReader::promoFromReply(reply, at("2026-12-16T09:30:00Z"), UserInterfaceIdiom::Phone);
    ASSERT_TRUE(phone) << phone.error().localizedDescription;
    ASSERT_TRUE(*phone);
    const PromoObject& promo = **phone;
    EXPECT_EQ(promo.editionID(), "42");
    EXPECT_EQ(promo.editionTitle(), "Kvadra 4/2026");
    EXPECT_EQ(promo.releaseDate().date(), at("2026-12-01T06:00:00Z"));
    EXPECT_EQ(promo.editionCoverURLString(), "https://magazine.example.org/covers/42-phone.jpg");
    EXPECT_EQ(promo.editionTexts(), (Dictionary{{"no", "Vinterutgaven 2026"}, {"en", "Winter edition 2026"}}));
    EXPECT_EQ(promo.staticLinkURLString(), "https://apps.example.org/kvadra");
    EXPECT_EQ(promo.editionStaticTexts(),
              (Dictionary{{"no", "Nordover etter lyset."}, {"en", "Flying north for the <b>light</b>."}}));

    auto tablet = MagazinePromoReader::promoFromReply(reply, at("2026-12-16T09:30:00Z"), UserInterfaceIdiom::Pad);
    ASSERT_TRUE(tablet && *tablet);
    EXPECT_EQ((*tablet)->editionCoverURLString(), "https://magazine.example.org/covers/42-tablet.jpg");

    // Released at that very instant; an edition whose number is its id, without link or static text.
    auto older = MagazinePromoReader::promoFromReply(reply, at("2026-09-01T06:00:00Z"), UserInterfaceIdiom::Phone);
    ASSERT_TRUE(older && *older);
    EXPECT_EQ((*older)->editionID(), "41");
    EXPECT_TRUE((*older)->staticLinkURLString().isNull());
    EXPECT_TRUE((*older)->editionStaticTexts().isNull());
    auto later = MagazinePromoReader::promoFromReply(reply, at("2027-03-01T00:00:00Z"), UserInterfaceIdiom::Phone);
    ASSERT_TRUE(later && *later);
    EXPECT_EQ((*later)->editionID(), "43");

    // Before the first release there is no record; a body that is no JSON object is an error.
    auto early = MagazinePromoReader::promoFromReply(reply, at("2026-08-31T23:59:59Z"), UserInterfaceIdiom::Phone);
    ASSERT_TRUE(early);
    EXPECT_FALSE(*early);
    for (const char* body : {"", "[]", "{\"editions\": [", "<html>Service unavailable</html>"})
        EXPECT_FALSE(MagazinePromoReader::promoFromReply(body, at("2026-12-16T09:30:00Z"), UserInterfaceIdiom::Phone))
            << body;
}

TEST(MagazinePromoReader, StoringMarksANewerEditionOnly)
{
    testsupport::TempAppDir dir;
    auto& defaults = foundation::UserDefaults::standard();
    defaults.removeObjectForKey(PromoObject::StoreKey);
    defaults.removeObjectForKey(MagazinePromoReader::ChangedKey);
    const std::string reply = recordedReply();

    struct Step {
        const char* now;
        bool stored;
        const char* editionShown;
        bool changed;
    } steps[] = {
        {"2026-10-01T00:00:00Z", true, "41", true},  // nothing stored before
        {"2026-11-01T00:00:00Z", true, "41", false}, // the same edition again
        {"2026-12-16T09:30:00Z", true, "42", true},  // a newer one
        {"2026-08-01T00:00:00Z", false, "42", true}, // none released: the stored record stays
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.now);
        EXPECT_EQ(MagazinePromoReader::storePromoFromReply(reply, at(step.now), UserInterfaceIdiom::Phone), step.stored);
        auto stored = PromoObject::storedPromo();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->editionID(), step.editionShown);
        EXPECT_EQ(defaults.boolForKey(MagazinePromoReader::ChangedKey), step.changed);
    }

    // An older edition stored over a newer one is no news either.
    auto older = MagazinePromoReader::promoFromReply(reply, at("2026-10-01T00:00:00Z"), UserInterfaceIdiom::Phone);
    ASSERT_TRUE(older && *older);
    MagazinePromoReader::storePromo(**older);
    EXPECT_FALSE(defaults.boolForKey(MagazinePromoReader::ChangedKey));
    EXPECT_FALSE(MagazinePromoReader::storePromoFromReply("not json", at("2026-12-16T09:30:00Z"), UserInterfaceIdiom::Phone));
    EXPECT_EQ(PromoObject::storedPromo()->editionID(), "41");

    defaults.removeObjectForKey(PromoObject::StoreKey);
    defaults.removeObjectForKey(MagazinePromoReader::ChangedKey);
}

} // namespace
