/*
 * Holds a record as values in an array whose positions match the table in classPropertyList, so a
 * name, its type and its slot belong together by index. Access by name searches the table; encode
 * and decode walk table and array in step and pass on only values of the declared type. Storing
 * goes from dictionary to property list to bytes in the user defaults, and reading goes the same
 * way back. The setters do not check types: a value of the wrong type can be read back but is left
 * out of the archive.
 */
#include "shopping/PromoObject.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>

namespace {

using Type = foundation::Value::Type;

std::optional<std::size_t> indexOf(std::string_view name)
{
    const auto& list = PromoObject::classPropertyList();
    auto found = std::ranges::find(list, name, &PromoObject::Property::name);
    if (found == list.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - list.begin());
}

} // namespace

// The archive is keyed by name, so entries may change places without harm to stored records, but a
// renamed or retyped one no longer finds its old value. The length must match m_values.
const std::array<PromoObject::Property, 7>& PromoObject::classPropertyList()
{
    static const std::array<Property, 7> list{{
        {"editionTexts", Type::Dictionary},
        {"editionID", Type::String},
        {"editionTitle", Type::String},
        {"editionCoverURLString", Type::String},
        {"releaseDate", Type::Date},
        {"staticLinkURLString", Type::String},
        {"editionStaticTexts", Type::Dictionary},
    }};
    return list;
}

const foundation::Value& PromoObject::valueForKey(std::string_view name) const
{
    auto index = indexOf(name);
    return index ? m_values[*index] : foundation::Value::null();
}

void PromoObject::setValueForKey(std::string_view name, foundation::Value value)
{
    if (auto index = indexOf(name))
        m_values[*index] = std::move(value);
}

foundation::Dictionary PromoObject::encode() const
{
    foundation::Dictionary archive;
    const auto& list = classPropertyList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An unset slot is null and fails this test too.
        if (m_values[i].type() == list[i].type)
            archive.emplace(list[i].name, m_values[i]);
    }
    return archive;
}

PromoObject PromoObject::decode(const foundation::Dictionary& archive)
{
    PromoObject promo;
    const auto& list = classPropertyList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto found = archive.find(list[i].name);
        // A mismatch leaves just this property null; the others are still read.
        if (found != archive.end() && found->second.type() == list[i].type)
            promo.m_values[i] = found->second;
    }
    return promo;
}

std::optional<foundation::Bytes> PromoObject::archivedData() const
{
    auto text = foundation::PropertyList::serialize(foundation::Value(encode()));
    if (!text) {
        foundation::logError2("PromoObject", "not archived: " + text.error().localizedDescription);
        return std::nullopt;
    }
    return foundation::Bytes(text->begin(), text->end());
}

std::shared_ptr<PromoObject> PromoObject::unarchiveObjectWithData(const foundation::Bytes& data)
{
    auto value = foundation::PropertyList::parse(data);
    if (!value || !value->dictionary())
        return nullptr;
    // An empty dictionary gives a record with nothing set, not nullptr.
    return std::make_shared<PromoObject>(decode(*value->dictionary()));
}

std::shared_ptr<PromoObject> PromoObject::storedPromo()
{
    // Held in a variable because the bytes pointer below refers into it.
    foundation::Value stored = foundation::UserDefaults::standard().objectForKey(StoreKey);
    const foundation::Bytes* data = stored.bytes();
    return data ? unarchiveObjectWithData(*data) : nullptr;
}

bool PromoObject::store() const
{
    auto data = archivedData();
    if (!data)
        return false;
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setObject(StoreKey, foundation::Value(std::move(*data)));
    // The result tells of archiving alone; the outcome of this write is not looked at.
    defaults.synchronize();
    return true;
}
