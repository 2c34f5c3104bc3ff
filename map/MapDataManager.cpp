/*
 * Keeps the map's data for each area: raw features in memory, and zones, categories, subcategories
 * and places in a store that is emptied at every start. parseDataForArea queues an import whose
 * steps run on a worker, each ending in saveImportStep, which saves and publishes on the main
 * thread. A generation number ties the work together: clearDB and the destructor raise it, and an
 * import that carries an older one stops at its next save. mLock guards the feature and record
 * dictionaries, and the find methods read the main context.
 */
#include "map/MapDataManager.h"

#include "map/MapBundle.h"
#include "map/MapDatabaseModel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/store/SaveBatch.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr const char* MainStoreFileName = "QXA.sqlite";
// These are the entities clearDB empties, so a new entity of the store has to be added here or its
// records outlive a clear.
constexpr const char* Entities[] = {"MapCategoryItem", "MapSubcategoryItem", "MapPOIItem", "MapZoneItem",
                                    MapDatabaseModel::AliasEntity};

class ImportOperation final : public foundation::Operation {
public:
    explicit ImportOperation(std::function<void()> task) : m_task(std::move(task)) {}
    // The whole import runs inside start, on the thread that calls it, so the task is finished
    // when start returns.
    void start() override { m_task(); }

private:
    std::function<void()> m_task;
};

// A value that is no list counts as an empty one, so its import step adds nothing but still saves.
// The empty array is static because a reference to it is returned.
const foundation::Array& listOf(const foundation::Value& value)
{
    static const foundation::Array empty;
    const foundation::Array* list = value.array();
    return list ? *list : empty;
}

bool contains(const std::vector<std::int64_t>& codes, std::int64_t code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The dictionary's records as objects of `context`: records of an earlier import (another
// context, or this one before it was reset) are read again by their identity.
template<typename Record>
MapDataManager::RecordsByCode<Record> inContext(const MapDataManager::RecordsByCode<Record>& records,
                                                store::Context& context)
{
    MapDataManager::RecordsByCode<Record> resolved;
    for (const auto& [code, record] : records) {
        // A record belongs to one context and its thread, so one from elsewhere is looked up again
        // by its object id. A record that cannot be found is dropped, and places naming its code
        // get no link to it.
        if (record->context() == &context)
            resolved.emplace(code, record);
        else if (auto again = std::dynamic_pointer_cast<Record>(context.objectWithID(record->objectID())))
            resolved.emplace(code, std::move(again));
    }
    return resolved;
}

template<typename Record>
std::shared_ptr<Record> recordFor(const MapDataManager::RecordsByCode<Record>& records, std::optional<std::int64_t> code)
{
    // A missing code and an unknown code both give nullptr, which leaves the place without that
    // link.
    if (!code)
        return nullptr;
    auto found = records.find(*code);
    return found == records.end() ? nullptr : found->second;
}

// Calls `visit` with each element of a "|"-separated alias list until it returns true.
template<typename Visit> bool anyAliasElement(std::string_view alias, Visit visit)
{
    std::size_t start = 0;
    // "F1||F2" visits "F1", an empty element and "F2"; an empty list visits one empty element.
    // Visitors have to deal with empty elements themselves.
    while (true) {
        std::size_t bar = alias.find('|', start);
        if (visit(alias.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)))
            return true;
        if (bar == std::string_view::npos)
            return false;
        start = bar + 1;
    }
}

bool hasAliasElement(const std::string& alias, std::string_view gate)
{
    // Whole elements are compared, case included, so "F1" is not found in "F12|F13".
    return anyAliasElement(alias, [&](std::string_view element) { return element == gate; });
}

// The alias rows of a place of the area; how many were made.
std::size_t insertAliases(const MapPOIItem& place, int mapType, store::Context& context)
{
    auto alias = place.alias();
    if (!alias)
        return 0;
    std::size_t made = 0;
    // The visitor returns false each time, so the walk reaches the end of the list instead of
    // stopping at the first element.
    anyAliasElement(*alias, [&](std::string_view element) {
        if (element.empty())
            return false;
        if (auto row = context.insert(MapDatabaseModel::AliasEntity)) {
            // The row repeats the place's id and area, so an alias search can narrow the
            // candidates without reading the alias text of each place.
            row->setValue("name", std::string(element));
            row->setValue("poiId", place.id().value_or(0));
            row->setValue("mapArea", mapType);
            ++made;
        }
        return false;
    });
    return made;
}

} // namespace

MapDataManager& MapDataManager::sharedInstance()
{
    // The instance is never deleted, so its destructor does not run at exit and imports still
    // under way keep a valid manager.
    static auto* instance = new MapDataManager(defaultStoreFile(), MapBundle::sharedInstance().languagePostfix());
    return *instance;
}

MapDataManager::MapDataManager(std::filesystem::path storeFile, std::string languagePostfix)
    : mParsingQueue(foundation::OperationQueue::globalHighPriority())
    , mStore(openStore(storeFile))
    , mLanguagePostfix(std::move(languagePostfix))
{
    // Each area starts with an empty dictionary rather than a null pointer, so
    // poiFeaturesDictionaryForMapType gives null only for an invalid map type.
    for (auto& features : mFeatures)
        features = std::make_shared<const FeaturesByPoiID>();
    clearDB();
}

MapDataManager::~MapDataManager()
{
    // Running and queued imports now carry an old generation, so they give up at their next save
    // instead of finishing.
    mGeneration.fetch_add(1);
    bool onMain = foundation::RunLoop::isMainThread();
    // Imports hold a plain pointer to the manager, so it must wait for them. They in turn wait for
    // the main thread in saveImportStep; if the destructor blocked that thread without running its
    // posted tasks, neither side could go on. The short sleep applies when there was nothing to
    // run.
    while (mRunningImports.load() > 0)
        if (!onMain || !foundation::RunLoop::main().runPostedTasks())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::filesystem::path MapDataManager::defaultStoreFile()
{
    // The app's main store is located only for its folder; the map store is placed beside it under
    // its own name.
    auto mainStore = store::Store::locate(MainStoreFileName, {foundation::Paths::documents(),
                                                              foundation::Paths::applicationSupport() /
                                                                  foundation::Bundle::main().bundleName()});
    return mainStore.parent_path() / StoreFileName;
}

std::shared_ptr<store::Store> MapDataManager::openStore(const std::filesystem::path& file)
{
    // A damaged file is moved aside by the store itself; only a folder that cannot hold a store
    // at all sends the map to the caches folder, and a data folder that holds none to memory. The
    // store is emptied at every start anyway.
    auto opened = store::Store::open(file, MapDatabaseModel::make());
    if (!opened) {
        foundation::logError("-[MapDataManager persistentStoreCoordinator]", opened.error().localizedDescription);
        opened = store::Store::open(foundation::Paths::caches() / StoreFileName, MapDatabaseModel::make());
    }
    if (!opened) {
        foundation::logError("-[MapDataManager persistentStoreCoordinator]",
                             "the map store runs in memory (" + opened.error().localizedDescription + ")");
        opened = store::Store::openInMemory(MapDatabaseModel::make());
    }
    // Null remains possible when even the memory store fails, which is why imports, clearing and
    // lookups test mStore first.
    return opened ? *opened : nullptr;
}

store::Context& MapDataManager::context()
{
    // mStore is used without a test here, so callers must have checked it.
    return mStore->mainContext();
}

void MapDataManager::clearDB()
{
    foundation::dispatchMainSync([this] {
        // The number rises before anything is deleted, so an import begun earlier cannot save its
        // records into the emptied store.
        mGeneration.fetch_add(1);
        {
            std::lock_guard lock(mLock);
            // The dictionaries hold records that are about to be deleted, so they go first. The
            // raw features in mFeatures are not touched by a clear.
            for (auto& area : mAreas)
                area = AreaRecords{};
        }
        if (!mStore)
            return;
        store::Context& main = mStore->mainContext();
        // An entity whose fetch fails is passed over and the others are still emptied. One save
        // then writes all the deletions.
        for (const char* entity : Entities)
            if (auto records = main.fetch({entity}))
                for (const auto& record : *records)
                    main.deleteObject(record);
        if (auto saved = main.save(); !saved)
            foundation::logError("-[MapDataManager clearDB]", saved.error().localizedDescription);
    });
}

// --- Raw features ---

void MapDataManager::loadPoiFeaturesWithArray(const std::vector<map::FeatureRef>& features, int mapType)
{
    if (!isMapType(mapType))
        return;
    // The dictionary is built before the lock is taken, so readers wait only for the exchange of
    // two pointers.
    auto dictionary = std::make_shared<const FeaturesByPoiID>(mapFeaturesArrayToDictionary(features));
    {
        std::lock_guard lock(mLock);
        std::swap(mFeatures[mapType], dictionary);
    }
    // The area's previous features (thousands of attribute tables) are let go of on a worker,
    // not on the main thread where the map view hands the new ones over.
    if (dictionary)
        foundation::dispatchGlobal([old = std::move(dictionary)] {});
}

MapDataManager::FeaturesByPoiID MapDataManager::mapFeaturesArrayToDictionary(const std::vector<map::FeatureRef>& features)
{
    FeaturesByPoiID dictionary;
    dictionary.reserve(features.size());
    // Null features and those without a usable place id are left out. When two share an id, the
    // later one replaces the earlier.
    for (const auto& feature : features)
        if (feature)
            if (auto id = MapDataItem::integerFromValue(feature->attribute(MapPOIItem::PoiIDAttribute)))
                dictionary[*id] = feature;
    return dictionary;
}

std::shared_ptr<const MapDataManager::FeaturesByPoiID> MapDataManager::poiFeaturesDictionaryForMapType(int mapType) const
{
    if (!isMapType(mapType))
        return nullptr;
    // The lock covers only the copying of the pointer. A caller can go on reading its dictionary
    // after a new load, because a load replaces the dictionary and never changes it.
    std::lock_guard lock(mLock);
    return mFeatures[mapType];
}

std::vector<map::FeatureRef> MapDataManager::poiFeaturesListForMapType(int mapType) const
{
    std::vector<map::FeatureRef> list;
    if (auto dictionary = poiFeaturesDictionaryForMapType(mapType)) {
        list.reserve(dictionary->size());
        // The list holds one feature per place id, in the dictionary's order rather than that in
        // which the features were loaded.
        for (const auto& [id, feature] : *dictionary)
            list.push_back(feature);
    }
    return list;
}

// --- Import ---

void MapDataManager::parseDataForArea(int mapType, foundation::Value categoriesList, foundation::Value subcategoriesList,
                                      foundation::Value mapZones, std::vector<map::FeatureRef> poiList,
                                      CompletionBlock completionBlock)
{
    // With an invalid map type or no store nothing is queued, and the completion block is not
    // called.
    if (!isMapType(mapType) || !mStore)
        return;
    // The generation is taken now and not when the operation starts, so a clear made while the
    // import waits in the queue cancels it too.
    std::uint64_t generation = mGeneration.load();
    // The count rises before the operation is queued, so the destructor also waits for imports
    // that have not begun.
    mRunningImports.fetch_add(1);
    mParsingQueue.addOperation(std::make_shared<ImportOperation>(
        [this, mapType, generation, categories = std::move(categoriesList),
         subcategories = std::move(subcategoriesList), zones = std::move(mapZones), places = std::move(poiList),
         completion = std::move(completionBlock)] {
            runImport(mapType, categories, subcategories, zones, places, completion, generation);
            // This has to be the last use of the manager, since the destructor may finish as soon
            // as the count reaches 0.
            mRunningImports.fetch_sub(1);
        }));
}

void MapDataManager::runImport(int mapType, const foundation::Value& categories, const foundation::Value& subcategories,
                               const foundation::Value& mapZones, const std::vector<map::FeatureRef>& poiList,
                               const CompletionBlock& completionBlock, std::uint64_t generation)
{
    bool current;
    {
        // Imports of one area take turns, because each starts from the dictionaries the one before
        // it published. Other areas have their own lock.
        std::lock_guard areaLock(mAreaImports[mapType]);
        // Places come last because they link to the zones, categories and subcategories of the
        // steps before them. The chain stops at the first step that finds the generation outdated.
        current = importZones(mapZones, mapType, generation) && importCategories(mapType, categories, generation) &&
                  importSubcategories(mapType, subcategories, generation) &&
                  importPlaces(mapType, poiList, generation);
    }
    // A clear may have come after the last save, so the generation is checked once more. The block
    // runs on the importing thread, after the area's lock is released.
    if (current && mGeneration.load() == generation && completionBlock)
        completionBlock(mapType);
}

bool MapDataManager::saveImportStep(store::Context& context, std::uint64_t generation,
                                    const std::function<void()>& publish)
{
    context.learnOtherSaves();
    // Clearing runs on the main thread too, so no clear can come between this check and the save.
    bool current = false;
    foundation::dispatchMainSync([&] {
        // An outdated step leaves both the store and the dictionaries alone, and the false result
        // ends the import.
        if (mGeneration.load() != generation)
            return;
        current = true;
        if (auto saved = context.save(); !saved)
            foundation::logError("-[MapDataManager saveContext]", saved.error().localizedDescription);
        // Publishing runs with mLock held, so the callbacks write mAreas directly and must not
        // call areaRecords, which takes the same lock.
        std::lock_guard lock(mLock);
        publish();
    });
    // The reset drops the step's unsaved records, so a later import on this thread's context does
    // not save them.
    if (!current)
        context.reset();
    return current;
}

MapDataManager::AreaRecords MapDataManager::areaRecords(int mapType) const
{
    // The caller gets copies of the dictionaries, so an import step can add to its own without
    // holding the lock.
    std::lock_guard lock(mLock);
    return mAreas[mapType];
}

// This and the three setters after it each run one import step on the calling thread and return
// when it is saved. The generation is read at the call, so only a clear made during the step
// cancels it.
void MapDataManager::setMapZonesWithArray(const foundation::Value& mapZones, int mapType)
{
    if (isMapType(mapType) && mStore)
        importZones(mapZones, mapType, mGeneration.load());
}

void MapDataManager::setCategoriesForMapType(int mapType, const foundation::Value& categories)
{
    if (isMapType(mapType) && mStore)
        importCategories(mapType, categories, mGeneration.load());
}

void MapDataManager::setSubCategoriesForMapType(int mapType, const foundation::Value& subcategories)
{
    if (isMapType(mapType) && mStore)
        importSubcategories(mapType, subcategories, mGeneration.load());
}

void MapDataManager::setPOIListForMapType(int mapType, const std::vector<map::FeatureRef>& poiList)
{
    if (isMapType(mapType) && mStore)
        importPlaces(mapType, poiList, mGeneration.load());
}

bool MapDataManager::importZones(const foundation::Value& mapZones, int mapType, std::uint64_t generation)
{
    store::Context& context = mStore->contextForCurrentThread();
    auto zones = areaRecords(mapType).zones;
    for (const auto& codedValue : listOf(mapZones)) {
        // A zone code that is already known, from an earlier import or from earlier in this list,
        // keeps its first record.
        auto code = MapDataItem::codeOf(codedValue);
        if (code && zones.contains(*code))
            continue;
        if (auto zone = MapZoneItem::createWithData(codedValue, context))
            zones[*code] = std::move(zone);
    }
    // The extended copy replaces the published dictionary only once the step is known to be
    // current.
    return saveImportStep(context, generation, [&] { mAreas[mapType].zones = std::move(zones); });
}

bool MapDataManager::importCategories(int mapType, const foundation::Value& categories, std::uint64_t generation)
{
    store::Context& context = mStore->contextForCurrentThread();
    auto records = areaRecords(mapType).categories;
    // With a repeated code the dictionary keeps the last category, unlike zones, which keep the
    // first. The id can be read without a test because createWithData returns no category without
    // a code.
    for (const auto& codedValue : listOf(categories))
        if (auto category = MapCategoryItem::createWithData(codedValue, mapType, context))
            records[*category->id()] = std::move(category);
    return saveImportStep(context, generation, [&] { mAreas[mapType].categories = std::move(records); });
}

bool MapDataManager::importSubcategories(int mapType, const foundation::Value& subcategories, std::uint64_t generation)
{
    store::Context& context = mStore->contextForCurrentThread();
    auto records = areaRecords(mapType).subcategories;
    for (const auto& codedValue : listOf(subcategories)) {
        auto subcategory = MapSubcategoryItem::createWithData(codedValue, mapType, context);
        if (!subcategory)
            continue;
        std::int64_t code = *subcategory->id();
        // Subcategories with one of these codes can be expanded and do not show their title; for
        // the others both attributes are left as createWithData made them.
        if (contains(mDetailedCategoriesIDs, code)) {
            subcategory->setIsExpandable(true);
            subcategory->setIsTItleDisplayed(false);
        }
        // The flag is written for each subcategory, true or false, and importPlaces reads it to
        // decide how a place is titled.
        subcategory->setIsGateType(contains(mGatesCategoriesIDs, code));
        records[code] = std::move(subcategory);
    }
    return saveImportStep(context, generation, [&] { mAreas[mapType].subcategories = std::move(records); });
}

bool MapDataManager::importPlaces(int mapType, const std::vector<map::FeatureRef>& poiList, std::uint64_t generation)
{
    store::Context& context = mStore->contextForCurrentThread();
    AreaRecords area = areaRecords(mapType);
    // The three dictionaries are brought into this thread's context once, before the loop, so
    // linking a place costs only a lookup by code.
    auto categories = inContext(area.categories, context);
    auto subcategories = inContext(area.subcategories, context);
    auto zones = inContext(area.zones, context);
    std::size_t leftOut = 0;
    // A batch at a time: the whole area in one save would hold the main thread for frames.
    store::SaveBatch batch(&context);
    for (const auto& feature : poiList) {
        auto place = MapPOIItem::createWithData(feature, context, mLanguagePostfix);
        if (!place) {
            ++leftOut;
            continue;
        }
        // Rows written: the place, a link row per partner, and its alias rows.
        std::size_t rows = 1;
        // The count tells the batch how much a place adds: one with a category, a subcategory, a
        // zone and the aliases "F1|F2" makes 1 + 3 + 2 = 6 rows.
        if (auto category = recordFor(categories, place->categoryId())) {
            place->setCategory(category);
            ++rows;
        }
        auto subcategory = recordFor(subcategories, place->subcategoryId());
        if (subcategory) {
            place->setSubcategory(subcategory);
            ++rows;
        }
        if (auto zone = recordFor(zones, place->mapZoneId())) {
            place->setMapZone(zone);
            ++rows;
        }
        // A gate is known by its number and shown as "<subcategory> <number>" ("Gate F12").
        if (subcategory && subcategory->isGateType().value_or(false))
            if (auto number = place->title()) {
                // The number is stored before the title is overwritten, because
                // findPoiWithExactlyGateName searches for it alone. If the subcategory has no
                // title, the place keeps its bare number as title.
                place->setValue("gateNumberString", *number);
                auto group = subcategory->title();
                place->setValue("title", group ? *group + " " + *number : *number);
            }
        // Only a place of the area's subcategories can be found by its aliases.
        if (subcategory)
            rows += insertAliases(*place, mapType, context);
        // When the batch is full the places so far are saved; a false result means the data was
        // cleared meanwhile, so the rest of the list is abandoned.
        if (batch.add(rows) && !saveImportStep(context, generation, [] {}))
            return false;
    }
    if (leftOut > 0)
        foundation::logError("-[MapDataManager setPOIListForMapType:withArray:]",
                             std::to_string(leftOut) + " features without a place id left out");
    // This saves what the last batch left over, and its result tells the import whether it is
    // still current. Nothing is published, since places are looked up in the store and not in a
    // dictionary.
    return saveImportStep(context, generation, [] {});
}

// --- Lookups ---

MapPOIItemRef MapDataManager::firstPlace(store::FetchRequest request)
{
    if (!mStore)
        return nullptr;
    // Callers leave the entity empty and give only the predicate. They set no order either, so if
    // several places match, which one is returned is not defined.
    request.entity = "MapPOIItem";
    request.limit = 1;
    auto found = context().fetch(request);
    // A failed fetch is treated like one without a match.
    if (!found || found->empty())
        return nullptr;
    return std::dynamic_pointer_cast<MapPOIItem>(found->front());
}

MapPOIItemRef MapDataManager::findPoiWithID(std::int64_t poiID, int mapType)
{
    using store::Predicate;
    // The area is read through the subcategory, so a place that was linked to none is not found
    // here.
    return firstPlace({"", Predicate::allOf({Predicate::equal("id", poiID), Predicate::equal("subcategory.mapArea", mapType)})});
}

MapPOIItemRef MapDataManager::findPoiWithInfoID(std::int64_t infoID)
{
    // No area is asked for, so the search covers the places of both.
    return firstPlace({"", store::Predicate::equal("infoId", infoID)});
}

MapPOIItemRef MapDataManager::findPoiWithGate(std::string_view gate, int mapType)
{
    if (gate.empty())
        return nullptr;
    // A gate's own number wins over an alias: if one place is gate "F12" and another lists "F12"
    // as an alias, the first is returned.
    if (auto exact = findPoiWithExactlyGateName(gate, mapType))
        return exact;
    return findPoiWithAliasGateName(gate, mapType);
}

MapPOIItemRef MapDataManager::findPoiWithExactlyGateName(std::string_view gate, int mapType)
{
    using store::Predicate;
    if (gate.empty())
        return nullptr;
    return firstPlace({"", Predicate::allOf({Predicate::equal("gateNumberString", gate),
                                             Predicate::equal("subcategory.mapArea", mapType)})});
}

MapPOIItemRef MapDataManager::findPoiWithAliasGateName(std::string_view gate, int mapType)
{
    using store::Predicate;
    // The store is tested here because this method calls context() itself instead of going through
    // firstPlace.
    if (gate.empty() || !mStore)
        return nullptr;
    // The alias rows name the candidates; each place's own list has the last word.
    auto aliases = context().fetch({MapDatabaseModel::AliasEntity,
                                    Predicate::allOf({Predicate::equal("name", std::string(gate)),
                                                      Predicate::equal("mapArea", mapType)})});
    if (!aliases || aliases->empty())
        return nullptr;
    std::vector<foundation::Value> ids;
    for (const auto& alias : *aliases)
        ids.push_back(alias->value("poiId"));
    // Sorting by title settles which place wins when several list the same alias.
    store::FetchRequest request{"MapPOIItem",
                                Predicate::allOf({Predicate::in("id", std::move(ids)),
                                                  Predicate::equal("subcategory.mapArea", mapType)}),
                                store::SortKey{"title"}};
    auto candidates = context().fetch(request);
    if (!candidates)
        return nullptr;
    for (const auto& candidate : *candidates) {
        auto place = std::dynamic_pointer_cast<MapPOIItem>(candidate);
        auto title = place ? place->title() : std::nullopt;
        auto alias = place ? place->alias() : std::nullopt;
        // A candidate without a title is passed over even if its alias matches, and the search
        // goes on with the next one.
        if (title && !title->empty() && alias && hasAliasElement(*alias, gate))
            return place;
    }
    return nullptr;
}

// --- Import dictionaries ---

std::optional<MapDataManager::RecordsByCode<MapCategoryItem>> MapDataManager::categoriesDictionaryWithMapType(int mapType) const
{
    // An invalid map type gives nullopt, while a valid area without imported categories gives an
    // empty dictionary.
    if (!isMapType(mapType))
        return std::nullopt;
    return areaRecords(mapType).categories;
}

std::optional<MapDataManager::RecordsByCode<MapSubcategoryItem>>
MapDataManager::subcategoriesDictionaryWithMapType(int mapType) const
{
    if (!isMapType(mapType))
        return std::nullopt;
    // The caller gets its own copy of the dictionary, so later imports do not add to it, but the
    // records in it are shared.
    return areaRecords(mapType).subcategories;
}

std::optional<MapDataManager::RecordsByCode<MapZoneItem>> MapDataManager::mapZonesDictionaryWithMapType(int mapType) const
{
    if (!isMapType(mapType))
        return std::nullopt;
    // Zones read back here may have been made in an importing thread's context, so another thread
    // has to resolve them in its own, as importPlaces does.
    return areaRecords(mapType).zones;
}
