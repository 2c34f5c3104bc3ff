// The map store: what an import of one area stores and links, the place-id rule, nulls and wrong
// types, the raw feature dictionaries, the lookups by id, details id and gate, clearing, and a
// damaged store file or a data folder that holds no store at all.

#include "MapDataManagerTestSupport.h"

#include <fstream>

using namespace mapstoretest;

namespace {

// Code 22 is one of the gate codes, so a place filed under it gets a title such as "Gate F12"; 5
// and 6 are plain codes that leave the name as it is.
const Value Subcategories = coded({{22, "Gate"}, {5, "Cafe"}, {6, "Shop"}});
const Value Zones = coded({{1, "Pier A"}, {2, "Hall"}});

} // namespace

// The four places cover both codes known (101, 102), no zone (103) and codes that match nothing
// (104). The thread half of the name is checked inside the fixture's import, which expects the
// report to arrive off the main thread.
TEST_F(MapDataManagerTest, AnImportStoresLinkedPlacesAndReportsOffTheMainThread)
{
    import(0, Subcategories, Zones,
           {{101, "F12", 22, 1}, {102, "Espresso", 5, 1, "Coffee|Kaffe", 345}, {103, "Bagels", 5},
            {104, "Nowhere", 99, 77, {}, 346}});

    auto gate = manager->findPoiWithID(101, 0);
    ASSERT_TRUE(gate);
    // The name "F12" is stored twice over for a gate: the title gains the word "Gate", while the
    // gate number keeps the bare text that gate lookups compare.
    EXPECT_EQ(gate->title(), "Gate F12");
    EXPECT_EQ(gate->gateNumberString(), "F12");
    EXPECT_EQ(manager->findPoiWithID(101, 1), nullptr) << "the place's subcategory is of area 0";

    // The details id lookup takes no area, so it can also reach places that have no subcategory.
    auto cafe = manager->findPoiWithInfoID(345);
    ASSERT_TRUE(cafe);
    EXPECT_EQ(cafe->id(), 102);
    EXPECT_EQ(cafe->title(), "Espresso") << "the English name, not the Norwegian";
    EXPECT_EQ(cafe->alias(), "Coffee|Kaffe");
    EXPECT_EQ(cafe->gateNumberString(), std::nullopt);
    // The fixture imports an empty category list and its features carry no category code, so both
    // the id and the link stay unset.
    EXPECT_EQ(cafe->categoryId(), std::nullopt);
    EXPECT_EQ(cafe->category(), nullptr);

    // Unknown codes leave the links unset: such a place is found by its details id only.
    auto nowhere = manager->findPoiWithInfoID(346);
    ASSERT_TRUE(nowhere);
    // The raw codes are kept even though no item has them; it is just the links that are missing.
    EXPECT_EQ(nowhere->subcategoryId(), 99);
    EXPECT_EQ(nowhere->mapZoneId(), 77);
    // The lookup by id goes through the area of the place's subcategory, so a place without that
    // link is missed in area 0 as well as area 1.
    EXPECT_EQ(manager->findPoiWithID(104, 0), nullptr);
    EXPECT_EQ(manager->findPoiWithID(104, 1), nullptr);

    struct Line { std::int64_t id; const char* expected; };
    // The text joins the subcategory's title and the zone's with " / ". For 102, code 5 gives
    // "Cafe" and zone 1 gives "Pier A"; 103 has no zone, so the separator goes too.
    for (const Line& line : {Line{102, "Cafe / Pier A"}, Line{103, "Cafe"}, Line{101, "Gate / Pier A"}})
        EXPECT_EQ(manager->findPoiWithID(line.id, 0)->categoryFullString(), line.expected) << line.id;
    // With neither link the result is an empty string, not a null.
    EXPECT_EQ(nowhere->categoryFullString(), "");

    // The unlinked place counts as well: a bad code costs a place its links, not its row.
    EXPECT_EQ(count("MapPOIItem"), 4u);
    EXPECT_EQ(count("MapSubcategoryItem"), 3u);
    EXPECT_EQ(count("MapZoneItem"), 2u);
    EXPECT_EQ(count("MapCategoryItem"), 0u);
    EXPECT_EQ(manager->subcategoriesDictionaryWithMapType(0)->size(), 3u);
    // Area 1 is valid but nothing was imported for it, so its dictionary is there and empty; an
    // area other than 0 and 1 gives no dictionary at all.
    EXPECT_TRUE(manager->subcategoriesDictionaryWithMapType(1)->empty());
}

TEST_F(MapDataManagerTest, AZoneWithoutSubcategoryGivesTheZoneAlone)
{
    import(1, coded({}), Zones, {{7, "Info desk", {}, 2}});
    // Fetched straight from the store, because the lookup by id cannot reach a place that has no
    // subcategory.
    auto places = manager->context().fetch({"MapPOIItem"});
    ASSERT_TRUE(places && places->size() == 1);
    EXPECT_EQ(std::dynamic_pointer_cast<MapPOIItem>(places->front())->categoryFullString(), "Hall");
}

// Three codes count as detailed (33, 32, 12), two as gates (22, 34), and 5 stands for the rest.
TEST_F(MapDataManagerTest, SubcategoryFlagsFollowTheDetailedAndGateCodes)
{
    import(0, coded({{33, "Eat"}, {32, "Shop"}, {12, "Services"}, {22, "Gate"}, {34, "Bus gate"}, {5, "Toilets"}}), coded({}), {});

    // The optionals tell a flag that was never set from one set to false: detailed codes store
    // expandable as true and title displayed as false, while other codes store neither.
    struct Row { std::int64_t code; std::optional<bool> expandable, titleDisplayed; bool gate; };
    const Row rows[] = {
        {33, true, false, false}, {32, true, false, false}, {12, true, false, false},
        {22, std::nullopt, std::nullopt, true}, {34, std::nullopt, std::nullopt, true}, {5, std::nullopt, std::nullopt, false},
    };
    auto subcategories = manager->context().fetch({"MapSubcategoryItem"});
    // The total is checked first, so the loop over the rows is known to cover each stored
    // subcategory.
    ASSERT_TRUE(subcategories && subcategories->size() == std::size(rows));
    for (const Row& row : rows) {
        auto found = manager->context().fetch({"MapSubcategoryItem", store::Predicate::equal("id", row.code)});
        ASSERT_TRUE(found && found->size() == 1) << row.code;
        auto item = std::dynamic_pointer_cast<MapSubcategoryItem>(found->front());
        EXPECT_EQ(item->isExpandable(), row.expandable) << row.code;
        EXPECT_EQ(item->isTItleDisplayed(), row.titleDisplayed) << row.code;
        EXPECT_EQ(item->isGateType(), row.gate) << row.code;
        EXPECT_EQ(item->mapArea(), 0) << row.code;
    }
    // Vectors compare element by element, so the order of the codes is part of what is expected
    // here.
    EXPECT_EQ(manager->detailedCategoriesIDs(), (std::vector<std::int64_t>{33, 32, 12}));
    EXPECT_EQ(manager->gatesCategoriesIDs(), (std::vector<std::int64_t>{22, 34}));
}

// Only a number or a digit string is a place id: anything else leaves the feature out, both of
// the feature dictionary and of the store, instead of making it place 0. The details id likewise.
TEST_F(MapDataManagerTest, OnlyANumberOrDigitStringIsAPlaceOrDetailsID)
{
    // An empty id marks a value that must be refused.
    struct Case { const char* name; Value value; std::optional<std::int64_t> id; };
    // Digit strings are read as decimal, so "0042" gives 42, and a real passes if it has no
    // fraction. The twenty nines are refused because the largest 64-bit signed integer has 19
    // digits.
    const Case cases[] = {
        {"integer", 7, 7},
        {"digit string", "12", 12},
        {"whole real", 13.0, 13},
        {"leading zeros", "0042", 42},
        {"null", Value(), std::nullopt},
        {"fraction", 14.5, std::nullopt},
        {"letters after digits", "15a", std::nullopt},
        {"blank", " 16", std::nullopt},
        {"empty", "", std::nullopt},
        {"sign", "-17", std::nullopt},
        {"boolean", true, std::nullopt},
        {"too large", "99999999999999999999", std::nullopt},
        {"huge real", 1e30, std::nullopt},
        {"object", Value(foundation::Dictionary{{"id", 18}}), std::nullopt},
        {"array", Value(foundation::Array{19}), std::nullopt},
    };
    std::vector<Place> places;
    // Each case's value serves as both place id and details id, and its name becomes the title.
    // Subcategory 5 is needed so that the lookup by id can find the accepted places.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        places.push_back({cases[i].value, cases[i].name, 5, {}, {}, cases[i].value});

    // The same features go into the raw dictionary here and into the store through the import that
    // follows, so both are held to one id rule.
    manager->loadPoiFeaturesWithArray(features(places), 0);
    import(0, Subcategories, Zones, places);

    auto dictionary = manager->poiFeaturesDictionaryForMapType(0);
    std::size_t ids = 0;
    for (const Case& c : cases) {
        if (!c.id)
            continue;
        // Four cases are accepted, with the distinct ids 7, 12, 13 and 42, so this count can be
        // compared with the sizes of both collections.
        ++ids;
        ASSERT_TRUE(dictionary->contains(*c.id)) << c.name;
        // The English name is the case's own name, which shows that the right feature sits under
        // the key.
        EXPECT_EQ(dictionary->at(*c.id)->attribute("NAVN_ENGELSK"), Value(c.name));
        auto place = manager->findPoiWithID(*c.id, 0);
        ASSERT_TRUE(place) << c.name;
        EXPECT_EQ(place->title(), c.name);
        EXPECT_EQ(place->infoId(), c.id) << c.name;
    }
    // Equal totals prove that the refused values left nothing behind under some other id: 15
    // features went in and 4 came out.
    EXPECT_EQ(dictionary->size(), ids);
    EXPECT_EQ(count("MapPOIItem"), ids);
    // A failed conversion that fell back to zero would show up here.
    EXPECT_EQ(manager->findPoiWithID(0, 0), nullptr);
}

TEST_F(MapDataManagerTest, NullsAndWrongTypesLeaveAttributesUnset)
{
    import(0,
           Value(foundation::Array{Value(foundation::Dictionary{{"code", 5}, {"name", 55}}), // a name that is no text
                                  Value(foundation::Dictionary{{"name", "No code"}}), Value("not a pair"),
                                  Value(foundation::Dictionary{{"code", "x"}, {"name", "Bad code"}}),
                                  Value(foundation::Dictionary{{"code", "6"}, {"name", "Shop"}})}),
           Value(foundation::Dictionary{{"code", 1}}), // not a list: no zones
           {{1, Value(), Value(), Value(), Value(), Value()},
            {2, 42, "5", 1, foundation::Array{"a"}, "abc"},
            {3, "Kiosk", 6.0, "Pier", "Kiosk|Newsagent", 12.5}});

    // The zones came as a single dictionary instead of a list, so none were made, not even for its
    // valid code 1.
    EXPECT_EQ(count("MapZoneItem"), 0u);
    // Two of the five entries survive: code 5, whose name is a number and so gives no title, and
    // code "6". An entry with no code, one that is no dictionary and one with code "x" are
    // skipped.
    EXPECT_EQ(count("MapSubcategoryItem"), 2u);
    auto five = manager->subcategoriesDictionaryWithMapType(0)->at(5);
    EXPECT_EQ(five->id(), 5);

    auto empty = manager->findPoiWithID(1, 0);
    EXPECT_EQ(empty, nullptr) << "no subcategory, so no area";
    // The place was stored all the same, so it is fetched directly; sorting by id makes index 0
    // place 1.
    auto places = manager->context().fetch({"MapPOIItem", {}, store::SortKey{"id"}});
    ASSERT_TRUE(places && places->size() == 3);
    auto first = std::dynamic_pointer_cast<MapPOIItem>((*places)[0]);
    for (const char* key : {"title", "alias", "subcategoryId", "mapZoneId", "infoId", "gateNumberString", "categoryId", "area"})
        EXPECT_TRUE(first->value(key).isNull()) << key;

    auto second = manager->findPoiWithID(2, 0);
    ASSERT_TRUE(second) << "\"5\" is a digit string, so the place is linked";
    EXPECT_EQ(second->title(), std::nullopt);
    EXPECT_EQ(second->alias(), std::nullopt);
    // The subcategory exists and is linked, but its name was the number 55, which is not taken as
    // text.
    EXPECT_EQ(second->subcategory()->title(), std::nullopt);
    // The zone code is kept although no zone was stored to link it to.
    EXPECT_EQ(second->mapZoneId(), 1);
    EXPECT_EQ(second->mapZone(), nullptr);
    EXPECT_EQ(second->infoId(), std::nullopt);

    auto kiosk = manager->findPoiWithID(3, 0);
    ASSERT_TRUE(kiosk);
    // The place sent 6.0 and the subcategory list sent "6"; both become 6, so they meet.
    EXPECT_EQ(kiosk->subcategory()->title(), "Shop");
    // "Pier" is no digit string and 12.5 has a fraction, so neither becomes an id.
    EXPECT_EQ(kiosk->mapZoneId(), std::nullopt);
    EXPECT_EQ(kiosk->infoId(), std::nullopt);
    EXPECT_EQ(kiosk->categoryFullString(), "Shop");
}

TEST_F(MapDataManagerTest, ACodeSeenTwiceMakesOneZoneAndTwoFeaturesOfOneIDTwoPlaces)
{
    manager->setMapZonesWithArray(coded({{3, "Pier C"}}), 0);
    // The first title seen for a code stays, whether the repeat comes in a later call (3) or
    // within the same list (4).
    manager->setMapZonesWithArray(coded({{3, "Pier C again"}, {4, "Pier D"}, {4, "Pier D twice"}}), 0);
    manager->setMapZonesWithArray(coded({{3, "Pier C, arrivals"}}), 1);
    EXPECT_EQ(count("MapZoneItem"), 3u) << "3 and 4 of area 0, 3 of area 1";
    auto zones = manager->mapZonesDictionaryWithMapType(0);
    ASSERT_EQ(zones->size(), 2u);
    EXPECT_EQ(zones->at(3)->title(), "Pier C");
    EXPECT_EQ(zones->at(4)->title(), "Pier D");

    // Features are not merged by id in the store, so both twins become places. The raw dictionary
    // is keyed by id, so there the later one replaces the earlier.
    std::vector<Place> twins{{8, "First"}, {8, "Second"}};
    manager->loadPoiFeaturesWithArray(features(twins), 0);
    manager->setPOIListForMapType(0, features(twins));
    EXPECT_EQ(count("MapPOIItem"), 2u);
    auto dictionary = manager->poiFeaturesDictionaryForMapType(0);
    ASSERT_EQ(dictionary->size(), 1u);
    EXPECT_EQ(dictionary->at(8)->attribute("NAVN_ENGELSK"), Value("Second"));
}

TEST_F(MapDataManagerTest, FeatureDictionariesPerAreaSurviveClearing)
{
    // Before any load the dictionary of a valid area is empty, not null.
    EXPECT_TRUE(manager->poiFeaturesDictionaryForMapType(0)->empty());
    manager->loadPoiFeaturesWithArray(features({{1, "A"}, {2, "B"}}), 0);
    manager->loadPoiFeaturesWithArray(features({{3, "C"}}), 1);
    manager->loadPoiFeaturesWithArray(features({{4, "D"}}), 2); // ignored
    // Held across the next load of area 1, to show that a load builds a new dictionary instead of
    // changing this one.
    auto replaced = manager->poiFeaturesDictionaryForMapType(1);
    manager->loadPoiFeaturesWithArray(features({{5, "E"}, {6, "F"}}), 1);

    manager->clearDB();
    EXPECT_EQ(manager->poiFeaturesListForMapType(0).size(), 2u);
    // Two entries, not three: the second load replaced feature 3 with 5 and 6 instead of adding to
    // it. Clearing the store leaves these raw features alone.
    EXPECT_EQ(manager->poiFeaturesDictionaryForMapType(1)->size(), 2u);
    EXPECT_TRUE(manager->poiFeaturesDictionaryForMapType(1)->contains(6));
    EXPECT_EQ(replaced->size(), 1u) << "a dictionary handed out is never changed under its holder";
    // The values just outside the valid areas 0 and 1. Area 2 was also given a feature above,
    // which must have had no effect.
    for (int other : {-1, 2}) {
        EXPECT_EQ(manager->poiFeaturesDictionaryForMapType(other), nullptr);
        EXPECT_TRUE(manager->poiFeaturesListForMapType(other).empty());
        EXPECT_EQ(manager->categoriesDictionaryWithMapType(other), std::nullopt);
        EXPECT_EQ(manager->subcategoriesDictionaryWithMapType(other), std::nullopt);
        EXPECT_EQ(manager->mapZonesDictionaryWithMapType(other), std::nullopt);
    }
}

// The six dictionaries are the categories, subcategories and zones of the two areas.
TEST_F(MapDataManagerTest, ClearingEmptiesTheStoreAndTheSixDictionaries)
{
    manager->clearDB(); // an empty store
    import(0, Subcategories, Zones, {{1, "A", 5, 1}});
    // The fixture's import passes no categories, so one is set directly; the import that follows
    // must leave it in place.
    manager->setCategoriesForMapType(1, coded({{9, "Travel"}}));
    import(1, Subcategories, Zones, {{2, "B", 6, 2}});
    EXPECT_EQ(manager->categoriesDictionaryWithMapType(1)->size(), 1u);

    manager->clearDB();
    for (const char* entity : {"MapCategoryItem", "MapSubcategoryItem", "MapPOIItem", "MapZoneItem"})
        EXPECT_EQ(count(entity), 0u) << entity;
    for (int area : {0, 1}) {
        EXPECT_TRUE(manager->categoriesDictionaryWithMapType(area)->empty());
        EXPECT_TRUE(manager->subcategoriesDictionaryWithMapType(area)->empty());
        EXPECT_TRUE(manager->mapZonesDictionaryWithMapType(area)->empty());
    }
    // What the next opening imports stands alone.
    import(0, Subcategories, Zones, {{3, "C", 5, 1}});
    // Zone codes 1 and 2 are used again after the clearing, so these counts and the linked text
    // show that they are made anew and not taken as already seen.
    EXPECT_EQ(count("MapPOIItem"), 1u);
    EXPECT_EQ(count("MapZoneItem"), 2u);
    EXPECT_EQ(manager->findPoiWithID(3, 0)->categoryFullString(), "Cafe / Pier A");
}

// The gate number is tried first, then the elements of the alias, which are split at "|". The
// places are chosen so that each has one way to match or to be passed over.
TEST_F(MapDataManagerTest, GateLookupExactThenAliasNeverTitleAloneNorEmpty)
{
    import(0, Subcategories, Zones,
           {{1, "F12", 22, 1},
            {2, "Walkway", 5, 1, "F12|F 12"},
            {3, "Bus stop", 5, 2, "C7|C 7"},
            {4, "Desk", 5, 2, "d9"},
            {5, "E5 lounge", 5, 2, "Lounge"},
            {6, "", 5, 2, "G3"},
            {7, "Beta", 6, 2, "K1"},
            {8, "Alpha", 6, 2, "x|K1"},
            {9, "Percent", 6, 2, "50%|a_b"}});
    import(1, Subcategories, Zones, {{11, "H1", 22, 1}});

    struct Case { const char* gate; int mapType; std::optional<std::int64_t> found; };
    // The percent sign and underscore must count as plain characters: as wildcards, "%" would
    // match any alias, whereas "a_b" is found because place 9 has exactly that element. The last
    // text holds quotes and SQL words and must likewise be treated as a value.
    const Case cases[] = {
        {"F12", 0, 1},           // exact gate number before any alias
        {"F 12", 0, 2},          // alias element
        {"C7", 0, 3},
        {"C 7", 0, 3},
        {"c7", 0, {}},           // the element must match exactly
        {"D9", 0, {}},           // only a lower-case alias
        {"E5", 0, {}},           // the title alone matches: passed over
        {"G3", 0, {}},           // an empty title: passed over
        {"K1", 0, 8},            // by title: Alpha before Beta
        {"F12", 1, {}},          // another area
        {"H1", 1, 11},
        {"", 0, {}},
        {"%", 0, {}},
        {"5_%", 0, {}},
        {"a_b", 0, 9},
        {"'); DROP TABLE \"MapPOIItem\"; --", 0, {}},
    };
    for (const Case& c : cases) {
        auto place = manager->findPoiWithGate(c.gate, c.mapType);
        // No place is turned into an empty optional, so a miss compares equal to a case that
        // expects none.
        EXPECT_EQ(place ? place->id() : std::nullopt, c.found) << "\"" << c.gate << "\" in " << c.mapType;
    }
    // Each step is also checked alone. The exact one does not look at aliases, and the alias one
    // finds place 2 for "F12" although place 1 has that gate number, so the precedence comes from
    // findPoiWithGate trying them in order.
    EXPECT_EQ(manager->findPoiWithExactlyGateName("F 12", 0), nullptr);
    EXPECT_EQ(manager->findPoiWithAliasGateName("F12", 0)->id(), 2);
    EXPECT_EQ(manager->findPoiWithExactlyGateName("", 0), nullptr);
    // Nine places of area 0 and one of area 1 are still there after the odd lookups.
    EXPECT_EQ(count("MapPOIItem"), 10u);
}

TEST_F(MapDataManagerTest, ADamagedStoreFileIsSetAsideAndTheMapWorks)
{
    // The manager is dropped first so that it no longer holds the file about to be overwritten.
    manager.reset();
    {
        // The inner block closes the stream, so the bytes are on file before the next manager
        // opens it.
        std::ofstream damaged(storeFile(), std::ios::binary | std::ios::trunc);
        // The file starts with the words of an SQLite header, but filler follows, so it exists and
        // has content yet cannot be read as a database.
        damaged << "SQLite format 3" << std::string(4000, '\x7f');
    }
    // Capturing must start before the manager is made, since the messages come while it opens the
    // store.
    LogCapture log;
    manager = std::make_unique<MapDataManager>(storeFile(), "ENGELSK");
    EXPECT_TRUE(log.contains("cannot use")) << "the reason is logged";
    EXPECT_TRUE(log.contains("starting a fresh store"));
    bool setAside = false;
    // The file set aside has more text after this prefix, so the folder is searched instead of
    // testing for one exact name.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        setAside |= entry.path().filename().string().starts_with("MapDatabase.sqlite.corrupt-");
    EXPECT_TRUE(setAside);

    import(0, Subcategories, Zones, {{1, "F12", 22, 1}});
    EXPECT_EQ(manager->findPoiWithGate("F12", 0)->title(), "Gate F12");
}

// A file written before alias elements had rows of their own opens as it is, and finds gates by
// alias once the next opening has imported.
TEST_F(MapDataManagerTest, AStoreFileOfTheEarlierModelOpensAndFindsGatesByAlias)
{
    manager.reset();
    {
        // This model has three attributes and one entity, far fewer than the manager uses, so
        // opening the file has to cope with what it lacks.
        store::Model earlier;
        earlier.add(store::EntityDescription("MapPOIItem")
                        .attribute("id", store::AttributeType::Number)
                        .attribute("title", store::AttributeType::Text)
                        .attribute("alias", store::AttributeType::Text));
        auto old = store::Store::open(storeFile(), std::move(earlier));
        ASSERT_TRUE(old);
        (*old)->mainContext().insert("MapPOIItem")->setValue("alias", "F 12");
        // Without the save the row would not reach the file, and the later count of zero would
        // prove nothing.
        ASSERT_TRUE((*old)->mainContext().save());
        (*old)->close();
    }
    LogCapture log;
    manager = std::make_unique<MapDataManager>(storeFile(), "ENGELSK");
    // No complaint means that the old file itself was opened, not replaced by a fresh one.
    EXPECT_FALSE(log.contains("cannot use"));
    EXPECT_EQ(count("MapPOIItem"), 0u) << "emptied when opened";

    import(0, Subcategories, Zones, {{1, "Walkway", 5, 1, "F12|F 12"}});
    // The old row is gone by now, so this match can only come from the alias elements the import
    // wrote.
    EXPECT_EQ(manager->findPoiWithGate("F 12", 0)->id(), 1);
}

TEST_F(MapDataManagerTest, ADataFolderThatHoldsNoStoreKeepsTheMapInMemory)
{
    manager.reset();
    // A plain file used as if it were a folder: no store file can be created beneath it.
    const auto file = dir.path() / "a-file";
    std::ofstream(file) << "not a folder";
    ::setenv("QXA_DATA_DIR", file.c_str(), 1); // the caches folder is no folder either
    LogCapture log;
    // While this runs both places for a store are unusable, as the given path lies below a plain
    // file and the data folder variable names that same file.
    manager = std::make_unique<MapDataManager>(file / MapDataManager::StoreFileName, "ENGELSK");
    ::setenv("QXA_DATA_DIR", dir.path().c_str(), 1);
    EXPECT_TRUE(log.contains("the map store runs in memory")) << "the reason is logged";

    import(0, Subcategories, Zones, {{1, "F12", 22, 1}});
    EXPECT_EQ(manager->findPoiWithGate("F12", 0)->title(), "Gate F12");
    // Counting and lookups work the same on the store held in memory.
    EXPECT_EQ(count("MapPOIItem"), 1u);
}
