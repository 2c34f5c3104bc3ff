#pragma once
// The magazine record: one edition of the airport magazine (its edition line and description by
// language, its cover address, release date and link), kept in the user defaults under
// "kPromoInfoStoreKey" as a property list of its set properties by name. A plain value; copy it
// freely, use one instance on one thread at a time.

#include "platform/foundation/Value.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

class PromoObject {
public:
    static constexpr const char* StoreKey = "kPromoInfoStoreKey";

    // The declared properties, in order, with the type each holds.
    struct Property {
        std::string_view name;
        foundation::Value::Type type;
    };
    static const std::array<Property, 7>& classPropertyList();

    // The edition line by language code.
    const foundation::Value& editionTexts() const { return valueForKey("editionTexts"); }
    void setEditionTexts(foundation::Dictionary texts) { setValueForKey("editionTexts", std::move(texts)); }
    const foundation::Value& editionID() const { return valueForKey("editionID"); }
    void setEditionID(std::string id) { setValueForKey("editionID", std::move(id)); }
    const foundation::Value& editionTitle() const { return valueForKey("editionTitle"); }
    void setEditionTitle(std::string title) { setValueForKey("editionTitle", std::move(title)); }
    const foundation::Value& editionCoverURLString() const { return valueForKey("editionCoverURLString"); }
    void setEditionCoverURLString(std::string url) { setValueForKey("editionCoverURLString", std::move(url)); }
    const foundation::Value& releaseDate() const { return valueForKey("releaseDate"); }
    void setReleaseDate(foundation::Date date) { setValueForKey("releaseDate", date); }
    // A text, or a null value (no link) as the magazine service may send it.
    const foundation::Value& staticLinkURLString() const { return valueForKey("staticLinkURLString"); }
    void setStaticLinkURLString(foundation::Value url) { setValueForKey("staticLinkURLString", std::move(url)); }
    // The description, an HTML fragment, by language code.
    const foundation::Value& editionStaticTexts() const { return valueForKey("editionStaticTexts"); }
    void setEditionStaticTexts(foundation::Dictionary texts)
    {
        setValueForKey("editionStaticTexts", std::move(texts));
    }

    // Null for a property that is unset or unknown.
    const foundation::Value& valueForKey(std::string_view name) const;
    // Unknown names are ignored.
    void setValueForKey(std::string_view name, foundation::Value value);

    // Every property that holds a value of its type, under its name. A null link is no value and
    // is left out: the page treats both alike.
    foundation::Dictionary encode() const;
    // Each property from the value under its name when that value has the property's type.
    static PromoObject decode(const foundation::Dictionary& archive);

    // The archive as property-list bytes; nullopt when it cannot be written.
    std::optional<foundation::Bytes> archivedData() const;
    // nullptr for bytes that are no property list of a dictionary.
    static std::shared_ptr<PromoObject> unarchiveObjectWithData(const foundation::Bytes& data);

    // The record stored under StoreKey, or nullptr when none is stored or it does not read.
    static std::shared_ptr<PromoObject> storedPromo();
    // Stores the record under StoreKey and writes the defaults; false when it cannot be archived.
    bool store() const;

private:
    std::array<foundation::Value, 7> m_values;
};
