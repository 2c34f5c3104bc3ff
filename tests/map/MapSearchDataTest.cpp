// The map's search data over a real map store: the browse lists of places and gates, the text
// search (alias elements, case folding, '%' and '_' taken literally) and the data source's
// sections, caches and remembered scroll positions.

#include "MapDataManagerTestSupport.h"

#include "map/MapSearchDataSource.h"

#include <algorithm>

using namespace mapstoretest;

namespace {

std::vector<std::string> titlesOf(const std::vector<MapSubcategoryItemRef>& items)
{
    std::vector<std::string> titles;
    for (const auto& item : items)
        titles.push_back(item->title().value_or("<none>"));
    return titles;
}

std::vector<std::string> titlesOf(const std::vector<MapDataItemRef>& items)
{
    std::vector<std::string> titles;
    for (const auto& item : items)
        titles.push_back(item->title().value_or("<none>"));
    return titles;
}

// Goes by the row count of the data source, not by height, so the rows of a closed group are in
// the result as well.
std::vector<std::string> rowTitles(const Map_BaseDataSource& source, int section)
{
    std::vector<std::string> titles;
    for (int row = 0; row < source.rowsInSection(section); ++row)
        titles.push_back(source.objectForIndex(row, section)->titleString);
    return titles;
}

// Works on its own copy of the ids. Used where a row stands for several places, whose order is not
// part of what is checked.
std::vector<std::int64_t> sorted(std::vector<std::int64_t> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

using Titles = std::vector<std::string>;

// The data source is a member initialised from the manager, so the manager has to exist when the
// base class constructor is done; SetUp would be too late. The source borrows that one store,
// which is why a test can change the store behind its back and watch what the cached lists do.
class MapSearchDataTest : public MapDataManagerTest {
protected:
    // Loads and checks that the completion ran before the load returned.
    void load()
    {
        // The callback writes to this local by reference, which works because the completion runs
        // inside the call. The check after the call holds that down, since the tests read the rows
        // straight after loading.
        bool completed = false;
        source.loadDataForceRemoteUpdate(false, {}, [&](const std::optional<foundation::Error>& error) {
            completed = true;
            EXPECT_FALSE(error);
        });
        EXPECT_TRUE(completed) << "the completion runs before the load returns";
    }

    MapSearchDataSource source{*manager, MapBundle::sharedInstance()};
};

// The code decides how an entry behaves, not its title: 33, 32 and 12 are groups, 22 and 34 are
// gate kinds, and 5 is a plain subcategory. Tom is here to have no place in the tests that import
// this list.
const Value DepartureSubcategories = coded({{5, "Butikker"}, {33, "Mat"}, {12, "Apotek"}, {32, "Tax free"},
                                            {6, "Tom"}, {22, "Gate"}, {34, "Bussgate"}});

TEST_F(MapSearchDataTest, PlacesListHasTheGroupsFirstAndGatesListOnlyGates)
{
    import(0, DepartureSubcategories, coded({}),
           {{1, "Kiosk", 5}, {2, "Burger", 33}, {3, "Apotek 1", 12}, {4, "A2", 22}, {5, "B7", 34}});
    import(1, coded({{5, "Butikker"}}), coded({}), {{9, "Kiosk", 5}});

    // Tom has no place and Tax free no place either: neither is listed.
    EXPECT_EQ(titlesOf(manager->placesListForMapType(0)), (Titles{"Mat", "Apotek", "Butikker"}));
    // The order is by title: Bussgate has the higher code, 34 against 22, and is imported last,
    // yet it leads.
    EXPECT_EQ(titlesOf(manager->gatesListForMapType(0)), (Titles{"Bussgate", "Gate"}));
    // Both areas use code 5 for Butikker, so this also shows that a subcategory of one area does
    // not bring in those of the other.
    EXPECT_EQ(titlesOf(manager->placesListForMapType(1)), (Titles{"Butikker"}));
    EXPECT_TRUE(manager->gatesListForMapType(1).empty());
    // No area 7 was imported. An unknown area gives an empty list, not a failure.
    EXPECT_TRUE(manager->placesListForMapType(7).empty());
}

TEST_F(MapSearchDataTest, AGroupHasItsShowAllRowAndTitledPlacesShownOnlyWhenOpen)
{
    import(0, DepartureSubcategories, coded({{1, "Pir A"}}),
           {{21, "Vinmonopolet", 32, 1}, {22, {}, 32}, {23, "Boots", 32}, {1, "Kiosk", 5}});
    load();

    // The browse list is a single section with an empty title, in contrast to the two titled
    // sections of a search.
    ASSERT_EQ(source.sectionsCount(), 1);
    EXPECT_EQ(source.titleForSection(0), "");
    // Place 22 has no title and so no row, but it still counts among the ids of its group below.
    // Boots comes before Vinmonopolet by title, although its id is the higher one. Butikker is no
    // group and gets neither a "Show all" row nor a row for Kiosk.
    EXPECT_EQ(rowTitles(source, 0), (Titles{"Tax free", "Show all", "Boots", "Vinmonopolet", "Butikker"}));

    auto group = source.objectForIndex(0, 0);
    auto showAll = source.objectForIndex(1, 0);
    auto boots = source.objectForIndex(2, 0);
    auto plain = source.objectForIndex(4, 0);
    EXPECT_TRUE(group->canBeExpanded());
    EXPECT_FALSE(group->isExpanded());
    ASSERT_TRUE(group->markColor());
    EXPECT_EQ(*group->markColor(), ui::Color::rgb255(242, 189, 5));
    EXPECT_EQ(sorted(group->tapForSelect()), (std::vector<std::int64_t>{21, 22, 23}));
    EXPECT_TRUE(showAll->isShowAllItem());
    EXPECT_FALSE(showAll->canBeExpanded());
    EXPECT_FALSE(showAll->markColor());
    EXPECT_EQ(sorted(showAll->tapForSelect()), (std::vector<std::int64_t>{21, 22, 23}));
    EXPECT_EQ(boots->tapForSelect(), (std::vector<std::int64_t>{23}));
    // The place holds its group through a weak reference, so the group must be kept alive by
    // someone else for this to lock.
    EXPECT_EQ(boots->parentContainer.lock(), group);

    // A subcategory that is no group is one row showing all its places.
    EXPECT_FALSE(plain->canBeExpanded());
    EXPECT_TRUE(plain->isExpanded());
    EXPECT_FALSE(plain->markColor());
    EXPECT_EQ(plain->tapForSelect(), (std::vector<std::int64_t>{1}));

    // Opening a group changes heights, not the number of rows: closed, its "Show all" and place
    // rows stay in the list at height 0, so row indexes do not move.
    struct Heights { double group, showAll, place, plain; };
    auto heights = [&] { return Heights{group->cellHeight(), showAll->cellHeight(), boots->cellHeight(), plain->cellHeight()}; };
    for (auto [step, expected] : {std::pair{"closed", Heights{53, 0, 0, 53}}, std::pair{"opened", Heights{53, 53, 53, 53}},
                                  std::pair{"closed again", Heights{53, 0, 0, 53}}}) {
        // The first step checks the state after loading without a tap. Each later step turns the
        // group over once: 53, 0, 0 becomes 53, 53, 53 and then goes back, while the plain row
        // stays at 53 throughout.
        if (std::string(step) != "closed")
            group->tapForExpand();
        Heights now = heights();
        EXPECT_EQ(now.group, expected.group) << step;
        EXPECT_EQ(now.showAll, expected.showAll) << step;
        EXPECT_EQ(now.place, expected.place) << step;
        EXPECT_EQ(now.plain, expected.plain) << step;
    }
    plain->tapForExpand();
    EXPECT_TRUE(plain->isExpanded()) << "a row that is no group does not turn over";
}

TEST_F(MapSearchDataTest, GatesAreSortedAsTextWithTheFirstGateOnTop)
{
    struct Case {
        const char* what;
        std::vector<Place> gates;
        Titles expected;
    };
    // As text A10 comes before A2, because '1' sorts before '2'. The subcategory title is part of
    // the row title, so "Bussgate A10" precedes the "Gate" rows. Gate 4 has no title and gets no
    // row. In the second case id 500058 goes on top although Z9 would otherwise be last.
    const Case cases[] = {
        {"plain text order", {{1, "B1", 22}, {2, "A2", 22}, {3, "A10", 34}, {4, {}, 22}},
         {"Bussgate A10", "Gate A2", "Gate B1"}},
        {"500058 first", {{1, "B1", 22}, {500058, "Z9", 22}, {2, "A2", 22}, {3, "A10", 22}},
         {"Gate Z9", "Gate A10", "Gate A2", "Gate B1"}},
    };
    for (const Case& c : cases) {
        // Both have to be emptied: the store, or the gates of the previous case would remain, and
        // the lists of the source, which are kept until dropped and would hide the new import.
        manager->clearDB();
        source.clearContainersArrays();
        import(0, DepartureSubcategories, coded({}), c.gates);
        // 0 is the gates tab and 1 the places tab, which is the one a new source starts with.
        source.poiGroup = 0;
        load();
        EXPECT_EQ(rowTitles(source, 0), c.expected) << c.what;
        for (int row = 0; row < source.rowsInSection(0); ++row) {
            auto gate = source.objectForIndex(row, 0);
            EXPECT_TRUE(gate->isGate) << c.what;
            EXPECT_EQ(gate->tapForSelect().size(), 1u) << c.what;
        }
    }
}

// The aliases come in near pairs so that a wildcard would give itself away: with '%' as one, "50%"
// would also find "500 kr", and with '_' as one, "a_" would also find "AxB". Elements are
// separated by '|', and a match has to begin at the start of one, so "cof" finds Espresso through
// its second element.
TEST_F(MapSearchDataTest, TextMatchesAliasElementsFromTheirStartWithFoldedCaseAndLiteralWildcards)
{
    import(0, DepartureSubcategories, coded({}),
           {{1, "Kafé Nord", 33},
            {2, "Espresso", 33, {}, "Kafé|Coffee"},
            {3, "Outlet", 5, {}, "50%|Rabatt"},
            {4, "Utsalg", 5, {}, "500 kr|Tilbud"},
            {5, "Tog", 5, {}, "A_B"},
            {6, "Buss", 5, {}, "AxB"},
            {7, "F12", 22, {}, "F12|Sør"},
            {8, {}, 5, {}, "Kaffe"}});
    import(1, coded({{5, "Butikker"}}), coded({}), {{9, "Kaffebar", 5, {}, "Kaffe"}});

    struct Case {
        const char* text;
        int mapType;
        Titles expected;
    };
    const Case cases[] = {
        {"kaf", 0, {"Espresso"}},  // Kafé Nord has no alias; the untitled place is left out
        {"cof", 0, {"Espresso"}},
        {"KAF", 0, {"Espresso"}},
        {"KAFÉ", 0, {"Espresso"}},
        {"offee", 0, {}},          // inside an element, not at its start
        {"kaf", 1, {"Kaffebar"}},
        {"50%", 0, {"Outlet"}},
        {"5%", 0, {}},             // '%' is no wildcard
        {"a_", 0, {"Tog"}},
        {"_", 0, {}},              // '_' is no wildcard
        {"sør", 0, {"Gate F12"}},  // gates are found too
        {"MA", 0, {"Mat"}},        // a subcategory by its title
        {"b", 0, {"Butikker"}},    // ... but no gate subcategory (Bussgate)
        {"gate", 0, {}},           // a title alone finds no place
        {"", 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(titlesOf(manager->findMapItemsWithText(c.text, c.mapType)), c.expected) << c.text << " in " << c.mapType;

    // Subcategories come before places.
    import(0, coded({{40, "Kaffe og te"}}), coded({}), {{10, "Te", 40, {}, "Kaffe"}});
    // The second import adds to area 0 and does not replace it, so Espresso from the first is
    // still found. "Kaffe og te" matches by its own title, Te by its alias.
    EXPECT_EQ(titlesOf(manager->findMapItemsWithText("kaf", 0)), (Titles{"Kaffe og te", "Espresso", "Te"}));
}

TEST_F(MapSearchDataTest, TextSearchGivesTheAreaOnScreenFirstWithRowsThatNeverExpand)
{
    import(0, DepartureSubcategories, coded({}), {{1, "Burger", 33, {}, "Mat"}, {2, "Kiosk", 5}});
    import(1, coded({{33, "Mat"}}), coded({}), {{3, "Pølse", 33, {}, "Mat|Pølse"}});
    // Set once for both cases: the text survives the change of area in the loop, which otherwise
    // drops what was loaded. It matches the subcategory Mat by title and the places by alias.
    source.searchString = "mat";

    struct Case {
        int mapType;
        Titles sectionTitles;
        std::vector<Titles> rows;
        std::vector<int> mapTypes;
    };
    // The section of the chosen area comes first, so the same two results swap places between the
    // cases while each keeps its own area number.
    const Case cases[] = {
        {0, {"Results in departures:", "Results in arrivals:"}, {{"Mat", "Burger"}, {"Mat", "Pølse"}}, {0, 1}},
        {1, {"Results in arrivals:", "Results in departures:"}, {{"Mat", "Pølse"}, {"Mat", "Burger"}}, {1, 0}},
    };
    for (const Case& c : cases) {
        source.setMapType(c.mapType);
        load();
        ASSERT_EQ(source.sectionsCount(), 2);
        for (int section = 0; section < 2; ++section) {
            EXPECT_EQ(source.titleForSection(section), c.sectionTitles[section]) << c.mapType;
            EXPECT_EQ(rowTitles(source, section), c.rows[section]) << c.mapType;
            // The area is read from the section object and not from the source, because the second
            // section belongs to the area that is not on screen.
            auto object = std::dynamic_pointer_cast<MapSearchSectionDescriptionObject>(
                source.arrayOfSectionDescriptions()[section]);
            ASSERT_TRUE(object);
            EXPECT_EQ(object->mapType, c.mapTypes[section]);
        }
    }
    // Mat is code 33, a group in the browse list; as a result it does not expand.
    auto mat = source.objectForIndex(0, 0);
    // The last case left area 1 chosen, so this is Mat from the arrivals.
    EXPECT_TRUE(mat->isSearchResult());
    EXPECT_FALSE(mat->canBeExpanded());
    EXPECT_TRUE(mat->isExpanded());
    mat->tapForExpand();
    EXPECT_TRUE(mat->isExpanded());
    EXPECT_EQ(mat->cellHeight(), 53);

    // No match leaves both sections, empty.
    source.searchString = "zzz";
    load();
    EXPECT_EQ(source.sectionsCount(), 2);
    // The count is of rows, so it is 0 although two sections remain.
    EXPECT_EQ(source.dataCount(), 0);
}

TEST_F(MapSearchDataTest, TheSameAreaKeepsTheListsAndTheOtherDropsThem)
{
    import(0, DepartureSubcategories, coded({}), {{1, "Burger", 33}, {2, "A2", 22}});
    import(1, coded({{33, "Mat"}}), coded({}), {{3, "Pølse", 33}});
    load();
    // Objects are compared by identity from here on: the same pointer means the list was kept,
    // another one that it was built anew. Holding this reference also keeps the old object alive,
    // so a new one cannot turn up at its address.
    auto group = source.objectForIndex(0, 0);
    group->tapForExpand();

    // Tab switches and searches come back to the same open group.
    source.poiGroup = 0;
    load();
    EXPECT_EQ(rowTitles(source, 0), (Titles{"Gate A2"}));
    source.poiGroup = 1;
    source.searchString = "bur";
    load();
    source.searchString.clear();
    // Setting the area that is already chosen must not drop the lists; otherwise the open group
    // would be lost.
    source.setMapType(0);
    load();
    EXPECT_EQ(source.objectForIndex(0, 0), group);
    EXPECT_TRUE(source.objectForIndex(0, 0)->isExpanded());

    source.setMapType(1);
    load();
    EXPECT_EQ(rowTitles(source, 0), (Titles{"Mat", "Show all", "Pølse"}));
    source.setMapType(0);
    load();
    // Going to area 1 dropped the lists of area 0, so coming back builds new rows, and these start
    // closed.
    EXPECT_NE(source.objectForIndex(0, 0), group);
    EXPECT_FALSE(source.objectForIndex(0, 0)->isExpanded());

    // A forced refresh drops them too; a store changed meanwhile shows.
    import(0, coded({{5, "Butikker"}}), coded({}), {{4, "Kiosk", 5}});
    load();
    // The three rows are Mat, "Show all" and Burger. Butikker, imported just before, would make it
    // four.
    EXPECT_EQ(source.rowsInSection(0), 3) << "the cached list until it is dropped";
    source.clearContainersArrays();
    load();
    EXPECT_EQ(rowTitles(source, 0), (Titles{"Mat", "Show all", "Burger", "Butikker"}));
}

// The slot is picked from the tab and the search text at the moment of the call, so both helpers
// set these two first. A non-empty text selects the search slot whatever the tab is.
TEST_F(MapSearchDataTest, EachListRemembersItsOwnScrollPosition)
{
    auto position = [&](int group, const char* text) {
        source.poiGroup = group;
        source.searchString = text;
        return source.currentScrollPosition();
    };
    auto write = [&](int group, const char* text, float value) {
        source.poiGroup = group;
        source.searchString = text;
        source.setCurrentScrollPosition(value);
    };
    write(1, "", 100);
    write(0, "", 200);
    write(1, "kaf", 300);
    write(0, "mat", 350); // one slot for every search
    write(2, "", 400);    // no such tab: nothing kept
    EXPECT_EQ(position(1, ""), 100);
    EXPECT_EQ(position(0, ""), 200);
    // The text "x" was never written to, but it shares the search slot, where 350 has replaced the
    // 300 written for "kaf".
    EXPECT_EQ(position(1, "x"), 350);
    EXPECT_EQ(position(2, ""), 0);

    source.setMapType(0);
    EXPECT_EQ(position(1, ""), 100) << "the same area keeps the positions";
    source.clearContainersArrays();
    EXPECT_EQ(position(1, ""), 0);
    EXPECT_EQ(position(0, ""), 0);
    EXPECT_EQ(position(0, "x"), 350) << "clearing keeps the search's position";

    write(1, "", 100);
    source.setMapType(1);
    EXPECT_EQ(source.mapType(), 1);
    // A real change of area resets the search position too, unlike clearing the lists, which left
    // it at 350.
    EXPECT_EQ(position(1, ""), 0);
    EXPECT_EQ(position(1, "x"), 0);
}

} // namespace
