#pragma once
// The gateway of the map store "MapDatabase.sqlite" (beside the main store): imports each area's
// places from the map services' features and coded values, keeps the raw features by place id for
// the map view, and looks places up by id, details id and gate.
// One instance for the process (sharedInstance, made once from any thread, never freed). Imports
// run on the global high-priority queue, one thread per area at a time, each step saved through
// the main thread; clearDB and the lookups use the main-thread context and are for the main thread.
// A clear outdates every import begun before it: such an import saves nothing more and never
// reports.

#include "map/MapCategoryItem.h"
#include "map/MapPOIItem.h"
#include "map/MapSubcategoryItem.h"
#include "map/MapZoneItem.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/Value.h"
#include "platform/map/Feature.h"
#include "platform/store/Context.h"
#include "platform/store/Store.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class MapDataManager {
public:
    static constexpr const char* StoreFileName = "MapDatabase.sqlite";
    static constexpr int MapTypeDeparture = 0;
    static constexpr int MapTypeArrival = 1;

    using FeaturesByPoiID = std::unordered_map<std::int64_t, map::FeatureRef>;
    // Code to the record made by the latest import of an area. The records belong to the importing
    // thread's context: elsewhere read only their objectID().
    template<typename Record> using RecordsByCode = std::unordered_map<std::int64_t, std::shared_ptr<Record>>;
    // Called with the map type on the import's queue thread, never on the main thread.
    using CompletionBlock = std::function<void(int mapType)>;

    static MapDataManager& sharedInstance();

    // A manager over its own store file and content language (the shared instance uses the file
    // beside the main store and MapBundle's postfix): for tests, the benchmark and the fuzz target.
    // Like the shared one it clears the store at once.
    MapDataManager(std::filesystem::path storeFile, std::string languagePostfix);
    // Outdates running imports and waits for them (on the main thread serving their saves meanwhile).
    ~MapDataManager();
    MapDataManager(const MapDataManager&) = delete;
    MapDataManager& operator=(const MapDataManager&) = delete;

    foundation::OperationQueue& parsingQueue() const { return mParsingQueue; }
    // The main-thread context (main thread only).
    store::Context& context();
    // Subcategory codes shown as expandable groups: 33, 32, 12.
    const std::vector<std::int64_t>& detailedCategoriesIDs() const { return mDetailedCategoriesIDs; }
    // Subcategory codes whose places are gates: 22, 34.
    const std::vector<std::int64_t>& gatesCategoriesIDs() const { return mGatesCategoriesIDs; }
    const std::string& languagePostfix() const { return mLanguagePostfix; }

    // Deletes every category, subcategory, place and zone, empties the six import dictionaries and
    // saves; the feature dictionaries stay. Runs on the main thread (waiting when called elsewhere).
    void clearDB();

    // --- Raw features (any thread) ---
    // Replaces the area's features by place id; any other map type is ignored.
    void loadPoiFeaturesWithArray(const std::vector<map::FeatureRef>& features, int mapType);
    // Place id to feature; a feature without an id (see MapDataItem::integerFromValue) is left
    // out, a later one with the same id replaces the earlier.
    static FeaturesByPoiID mapFeaturesArrayToDictionary(const std::vector<map::FeatureRef>& features);
    // nullptr for any map type but 0 and 1.
    std::shared_ptr<const FeaturesByPoiID> poiFeaturesDictionaryForMapType(int mapType) const;
    // In no set order; empty for any other map type.
    std::vector<map::FeatureRef> poiFeaturesListForMapType(int mapType) const;

    // --- Import ---
    // Imports one area on the parsing queue: zones, categories, subcategories, places, each saved
    // before the next; then calls the block with the map type on that thread. Coded values are
    // arrays of {"code", "name"}; anything else counts as an empty list. Other map types do nothing.
    void parseDataForArea(int mapType, foundation::Value categoriesList, foundation::Value subcategoriesList,
                          foundation::Value mapZones, std::vector<map::FeatureRef> poiList,
                          CompletionBlock completionBlock);
    // The four steps, in the calling thread's context, each saved before it returns. A code seen
    // twice makes one zone; a later category or subcategory replaces the earlier in the dictionary.
    void setMapZonesWithArray(const foundation::Value& mapZones, int mapType);
    void setCategoriesForMapType(int mapType, const foundation::Value& categories);
    void setSubCategoriesForMapType(int mapType, const foundation::Value& subcategories);
    void setPOIListForMapType(int mapType, const std::vector<map::FeatureRef>& poiList);

    // --- Lookups (main thread, main-thread context; nullptr when none) ---
    // The place of that id whose subcategory belongs to the area.
    MapPOIItemRef findPoiWithID(std::int64_t poiID, int mapType);
    // The place of that details id, in either area.
    MapPOIItemRef findPoiWithInfoID(std::int64_t infoID);
    // The gate by its exact gate number, else by an alias element equal to the text; an empty
    // text finds nothing.
    MapPOIItemRef findPoiWithGate(std::string_view gate, int mapType);
    MapPOIItemRef findPoiWithExactlyGateName(std::string_view gate, int mapType);
    // Among the area's places whose title begins with the text or whose alias contains it (any
    // case), by title: the first with a non-empty title and an alias element exactly the text.
    MapPOIItemRef findPoiWithAliasGateName(std::string_view gate, int mapType);

    // --- Search queries (main thread, main-thread context; empty for an area without places) ---
    // The area's subcategories that hold places and are no gates, by title, the detailed groups
    // first (see sortSubcategoriesWithArray).
    std::vector<MapSubcategoryItemRef> placesListForMapType(int mapType);
    // The list with the subcategories of detailedCategoriesIDs moved to the front in that order
    // (33, 32, 12), the others after them in their former order.
    std::vector<MapSubcategoryItemRef> sortSubcategoriesWithArray(std::vector<MapSubcategoryItemRef> subcategories) const;
    // The area's gate subcategories that hold places, by title.
    std::vector<MapSubcategoryItemRef> gatesListForMapType(int mapType);
    // What the text finds in the area: the subcategories (no gates) whose title begins with it,
    // then the places (gates too) with a title and an alias element beginning with it, each by
    // title. Case is folded (ICU), the text is taken literally; an empty text finds nothing.
    std::vector<MapDataItemRef> findMapItemsWithText(std::string_view text, int forMapType);

    // --- The import dictionaries (any thread; nullopt for any other map type) ---
    std::optional<RecordsByCode<MapCategoryItem>> categoriesDictionaryWithMapType(int mapType) const;
    std::optional<RecordsByCode<MapSubcategoryItem>> subcategoriesDictionaryWithMapType(int mapType) const;
    std::optional<RecordsByCode<MapZoneItem>> mapZonesDictionaryWithMapType(int mapType) const;

private:
    struct AreaRecords {
        RecordsByCode<MapCategoryItem> categories;
        RecordsByCode<MapSubcategoryItem> subcategories;
        RecordsByCode<MapZoneItem> zones;
    };

    static std::filesystem::path defaultStoreFile();
    static std::shared_ptr<store::Store> openStore(const std::filesystem::path& file);
    static bool isMapType(int mapType) { return mapType == MapTypeDeparture || mapType == MapTypeArrival; }

    // The steps of an import begun at `generation`; false once a clear has outdated it.
    bool importZones(const foundation::Value& mapZones, int mapType, std::uint64_t generation);
    bool importCategories(int mapType, const foundation::Value& categories, std::uint64_t generation);
    bool importSubcategories(int mapType, const foundation::Value& subcategories, std::uint64_t generation);
    bool importPlaces(int mapType, const std::vector<map::FeatureRef>& poiList, std::uint64_t generation);
    // On the main thread, unless a clear came since `generation`: saves the context and runs
    // `publish` under the lock. Otherwise drops the context's changes; false then.
    bool saveImportStep(store::Context& context, std::uint64_t generation, const std::function<void()>& publish);
    AreaRecords areaRecords(int mapType) const;
    void runImport(int mapType, const foundation::Value& categories, const foundation::Value& subcategories,
                   const foundation::Value& mapZones, const std::vector<map::FeatureRef>& poiList,
                   const CompletionBlock& completionBlock, std::uint64_t generation);
    MapPOIItemRef firstPlace(store::FetchRequest request);

    foundation::OperationQueue& mParsingQueue;
    std::shared_ptr<store::Store> mStore;
    std::string mLanguagePostfix;
    const std::vector<std::int64_t> mDetailedCategoriesIDs{33, 32, 12};
    const std::vector<std::int64_t> mGatesCategoriesIDs{22, 34};

    // Bumped by every clear, on the main thread; an import carries the value it began with.
    std::atomic<std::uint64_t> mGeneration{0};
    mutable std::mutex mLock; // the dictionaries below
    std::array<std::shared_ptr<const FeaturesByPoiID>, 2> mFeatures;
    std::array<AreaRecords, 2> mAreas;
    // One import per area at a time; the two areas import side by side.
    std::array<std::mutex, 2> mAreaImports;
    std::atomic<int> mRunningImports{0};
};
