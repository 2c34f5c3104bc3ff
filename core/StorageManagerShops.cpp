// The shop and promotion operations of StorageManager.

#include "core/StorageManager.h"

#include "core/CoreDataUtils.h"
#include "core/Openhour_Shop.h"
#include "core/Product_Shop.h"
#include "platform/foundation/Log.h"
#include "platform/store/SaveBatch.h"
#include "platform/xml/Node.h"

#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace {

// One import of each list at a time: two interleaved shop imports would each clear the shops and
// then both insert theirs.
std::mutex s_shopImport;
std::mutex s_promotionMerge;

// The text of the first child of that name; empty (null) when there is none. Every field of the
// lists is read without the indentation around it.
foundation::Value childValue(const xml::Node& element, std::string_view name)
{
    auto child = element.firstChild(name);
    return child ? foundation::Value(child->trimmedText()) : foundation::Value();
}

foundation::Value tableValue(const std::optional<xml::Node>& child, const std::unordered_map<std::string, int>& table,
                             foundation::Value otherText)
{
    if (!child)
        return {};
    auto found = table.find(child->trimmedText());
    return found != table.end() ? foundation::Value(found->second) : otherText;
}

foundation::Value shopType(const xml::Node& entry)
{
    static const std::unordered_map<std::string, int> types{{"Serveringssted", 1}, {"Butikk", 2}};
    return tableValue(entry.firstChild("type"), types, 3);
}

foundation::Value shopLocation(const xml::Node& entry)
{
    static const std::unordered_map<std::string, int> locations{{"Innland", 1}, {"Utland", 2}, {"Ankomst", 3}};
    return tableValue(entry.firstChild("location"), locations, {});
}

std::string shopName(std::string_view name)
{
    static constexpr std::string_view apostrophe = "&#39;";
    std::string result;
    for (auto at = name.find(apostrophe); at != std::string_view::npos; at = name.find(apostrophe)) {
        result.append(name.substr(0, at)).push_back('\'');
        name.remove_prefix(at + apostrophe.size());
    }
    return result.append(name);
}

foundation::Value locationImage(const xml::Node& entry)
{
    auto image = entry.firstChild("locationimage");
    if (!image)
        return {};
    if (auto small = image->firstChild("small"))
        return small->trimmedText();
    return childValue(*image, "large");
}

void replaceOpeningHours(Shop& shop, const xml::Node& entry, store::Context& context)
{
    // Hours detached from their shop would be orphans nothing ever reads again.
    for (const auto& hour : shop.openhour())
        context.deleteObject(hour);
    auto hours = entry.firstChild("openinghours");
    if (!hours)
        return;
    int order = 0;
    for (const xml::Node& line : hours->children("openinghour")) {
        auto hour = std::dynamic_pointer_cast<Openhour_Shop>(context.insert("Openhour_Shop"));
        if (!hour)
            return;
        hour->setValue("order", order++);
        hour->setValue("day", childValue(line, "day"));
        hour->setValue("time", childValue(line, "time"));
        shop.addOpenhourObject(hour);
    }
}

void addProducts(Shop& shop, const xml::Node& entry, store::Context& context)
{
    auto products = entry.firstChild("products");
    if (!products)
        return;
    for (const xml::Node& item : products->children("product")) {
        auto product = std::dynamic_pointer_cast<Product_Shop>(context.insert("Product_Shop"));
        if (!product)
            return;
        product->setValue("name", childValue(item, "productname"));
        product->setValue("logo", childValue(item, "logo"));
        product->setValue("descr", childValue(item, "description"));
        product->setValue("image", childValue(item, "productimage"));
        shop.addProductObject(product);
    }
}

template<typename Record>
std::optional<std::vector<std::shared_ptr<Record>>> fetchTyped(store::Context& context, store::FetchRequest request)
{
    auto records = context.fetchOrNil(request);
    if (!records)
        return std::nullopt;
    return CoreDataUtils::as<Record>(*records);
}

ShopRef shopWithId(std::int64_t shopId, store::Context& context)
{
    store::FetchRequest request{"Shop", store::Predicate::equal("id", shopId)};
    request.limit = 1;
    auto found = fetchTyped<Shop>(context, request);
    return found && !found->empty() ? found->front() : nullptr;
}

PromotionRef lastPromotion(std::string_view key, const std::string& value, store::Context& context)
{
    auto found = fetchTyped<Promotion>(context, {"Promotion", store::Predicate::equal(std::string(key), value)});
    return found && !found->empty() ? found->back() : nullptr;
}

// A shop's records: itself, its opening hours and its products.
std::size_t shopRecords(const store::ObjectRef& record)
{
    auto shop = std::dynamic_pointer_cast<Shop>(record);
    return shop ? 1 + shop->openhour().size() + shop->product().size() : 1;
}

// Every stored record of the entity; nullopt (logged) when the store cannot be read, which an
// import must not take for an empty store.
std::optional<std::vector<store::ObjectRef>> readAll(store::Context& context, const char* entity, const char* method)
{
    auto records = context.fetch({entity});
    if (!records) {
        foundation::logError2(method, "cannot read the stored records: " + records.error().localizedDescription +
                                          "; nothing imported");
        return std::nullopt;
    }
    return std::move(*records);
}

} // namespace

// --- Writers ---

bool StorageManager::clearShops()
{
    store::Context& context = managedObjectContext();
    auto shops = readAll(context, "Shop", "-[StorageManager clearShops]");
    if (!shops)
        return false;
    if (shops->empty())
        return true;
    // A batch at a time from a worker: one save of them all would hold the main thread for frames.
    store::SaveBatch batch(&context);
    for (const auto& shop : *shops) {
        const std::size_t records = shopRecords(shop);
        context.deleteObject(shop); // its opening hours and products go with it
        if (batch.add(records) && !saveContext())
            return false;
    }
    return saveContext();
}

bool StorageManager::setShopDataFromXml(const std::vector<xml::Node>& entries)
{
    constexpr const char* method = "-[StorageManager setShopDataFromXml:]";
    std::lock_guard importing(s_shopImport);
    store::Context& context = managedObjectContext();
    // Shops that could not be read (or not be deleted) would stay beside the list's own.
    if (!clearShops())
        return false;
    // After the clear, the only shops a lookup by id can find are those of this list; keeping them
    // by id spares a fetch over the growing unsaved list per entry.
    std::unordered_map<std::int64_t, ShopRef> listed;
    store::SaveBatch batch(&context);
    for (const xml::Node& entry : entries) {
        auto idChild = entry.firstChild("id");
        auto nameChild = entry.firstChild("name");
        if (!idChild || !nameChild) {
            foundation::logError2(method, std::string("shop without ") + (idChild ? "name" : "id") + "; skipped");
            continue;
        }
        const std::int64_t shopId = foundation::Value(idChild->trimmedText()).integerValue();
        ShopRef& shop = listed[shopId];
        if (!shop)
            shop = std::dynamic_pointer_cast<Shop>(context.insert("Shop"));
        if (!shop)
            return false;
        shop->setValue("id", shopId);
        shop->setValue("type", shopType(entry));
        shop->setValue("location", shopLocation(entry));
        shop->setValue("descr", childValue(entry, "description"));
        shop->setValue("name", shopName(nameChild->trimmedText()));
        if (shop->name().empty()) {
            context.deleteObject(shop);
            listed.erase(shopId);
            continue;
        }
        shop->setValue("category", childValue(entry, "category"));
        shop->setValue("phone", childValue(entry, "phone"));
        shop->setValue("location_image", locationImage(entry));
        shop->setValue("logo", childValue(entry, "logo"));
        shop->setValue("thumbnail", childValue(entry, "thumbnailimage"));
        replaceOpeningHours(*shop, entry, context);
        addProducts(*shop, entry, context); // a shop listed twice keeps the products of both entries
        if (batch.add(shopRecords(shop)) && !saveContext())
            return false;
    }
    return saveContext();
}

bool StorageManager::setPromotionDataFromXml(const std::vector<xml::Node>& entries)
{
    constexpr const char* method = "-[StorageManager setPromotionDataFromXml:]";
    std::lock_guard merging(s_promotionMerge);
    store::Context& context = managedObjectContext();
    // Read once before anything is written: a lookup that failed half-way would add the rest of
    // the list beside the stored records, and an unread store must not count as an empty one.
    auto stored = readAll(context, "Promotion", method);
    if (!stored)
        return false;
    std::unordered_map<std::string, PromotionRef> byPicture; // the last record of each `imageurl`
    for (const auto& record : *stored)
        if (auto promotion = std::dynamic_pointer_cast<Promotion>(record))
            byPicture[promotion->imageurl()] = promotion;
    std::unordered_set<const store::Object*> listed;
    for (const xml::Node& entry : entries) {
        auto key = entry.firstChild("imageurl");
        if (!key) {
            foundation::logError2(method, "promotion without imageurl; skipped");
            continue;
        }
        PromotionRef& promotion = byPicture[key->trimmedText()];
        if (!promotion)
            promotion = std::dynamic_pointer_cast<Promotion>(context.insert("Promotion"));
        if (!promotion)
            return false;
        setData(entry, *promotion);
        listed.insert(promotion.get());
    }
    store::SaveBatch batch(&context);
    for (const auto& promotion : *stored)
        if (!listed.contains(promotion.get())) {
            context.deleteObject(promotion);
            if (batch.add() && !saveContext())
                return false;
        }
    return saveContext();
}

void StorageManager::setData(const xml::Node& entry, Promotion& forPromotion)
{
    static constexpr std::pair<const char*, const char*> ChildAttributes[] = {
        {"title", "title"},     {"category", "category"},     {"storeid", "storeid"}, {"imageurl", "imageurl"},
        {"niceprice", "niceprice"}, {"price", "price"},       {"isdutyfree", "isdutyfree"},
        {"description", "descr"}, {"url", "url"},             {"linktext", "linktext"}, {"storename", "storename"}};
    for (const auto& [child, attribute] : ChildAttributes)
        forPromotion.setValue(attribute, childValue(entry, child));
    if (forPromotion.value("watched").isNull())
        forPromotion.setValue("watched", false);
    saveContext();
}

// --- Queries and marks ---

std::optional<std::vector<ShopRef>> StorageManager::getShopsForType(int type, int location)
{
    return fetchTyped<Shop>(managedObjectContext(),
                            {"Shop", store::Predicate::allOf({store::Predicate::equal("type", type),
                                                              store::Predicate::equal("location", location)})});
}

ShopRef StorageManager::getShopById(const foundation::Value& shopId)
{
    return shopWithId(shopId.integerValue(), managedObjectContext());
}

ShopRef StorageManager::hasInShop(const std::string& shopId)
{
    return getShopById(shopId);
}

std::optional<std::vector<PromotionRef>> StorageManager::getPromotion()
{
    return fetchTyped<Promotion>(managedObjectContext(), {"Promotion"});
}

std::size_t StorageManager::getNewPromotionCount()
{
    return managedObjectContext().count({"Promotion", store::Predicate::equal("watched", false)}).value_or(0);
}

void StorageManager::setWathPromotion()
{
    for (const auto& promotion : getPromotion().value_or(std::vector<PromotionRef>{}))
        promotion->setValue("watched", true);
    saveContext();
}

void StorageManager::setWathPromotion(bool watched, const std::string& url)
{
    if (PromotionRef promotion = lastPromotion("url", url, managedObjectContext()))
        promotion->setValue("watched", watched);
    saveContext();
}

void StorageManager::clearPromotion()
{
    store::Context& context = managedObjectContext();
    for (const auto& promotion : context.fetch({"Promotion"}).value_or(std::vector<store::ObjectRef>{}))
        context.deleteObject(promotion);
    saveContext();
}

bool StorageManager::hasPromoWithTitle(const std::string& title, const std::string& storeId)
{
    store::FetchRequest request{"Promotion", store::Predicate::allOf({store::Predicate::equal("title", title),
                                                                      store::Predicate::equal("storeid", storeId)})};
    return managedObjectContext().count(request).value_or(0) > 0;
}
