// The sections and the sectioned data source under the map's search lists: index operations inside
// and outside the rows and sections, and the loads a subclass must override.

#include "MapDataManagerTestSupport.h"

#include "map/MapSearchSectionDescriptionObject.h"
#include "map/Map_BaseDataSource.h"

using namespace mapstoretest;

namespace {

using Row = Map_SectionDescriptionObject::Row;

// The containers get a null argument and a title alone, as the tests tell rows apart by title.
Row row(const char* title)
{
    auto container = std::make_shared<MapSearchDataContainer>(nullptr);
    container->titleString = title;
    return container;
}

std::string titles(const Map_SectionDescriptionObject& section)
{
    std::string text;
    // Joining one-letter titles shows content and order in one string, "axbc" for x inserted at
    // index 1. Each row is dereferenced, so the sections passed here must hold no null row.
    for (const auto& row : section.sectionRows)
        text += row->titleString;
    return text;
}

TEST(MapSearchDataSectionsTest, SectionIndexOperationsActOnlyOnExistingRows)
{
    Map_SectionDescriptionObject empty;
    EXPECT_EQ(empty.sectionTitle, "");
    EXPECT_EQ(empty.rowsCount(), 0);
    EXPECT_EQ(empty.objectAtIndex(0), nullptr);

    struct Case {
        const char* what;
        std::function<void(Map_SectionDescriptionObject&)> change;
        const char* expected;
    };
    // Set replaces and needs an existing row: with three rows, index 3 changes nothing. Add also
    // takes an index outside: 1 inserts before b, while 7 and -2 put the new row at the end. A
    // null row is dropped even at a valid index.
    const Case cases[] = {
        {"set inside", [](auto& s) { s.setObject(row("x"), 1); }, "axc"},
        {"set at the end", [](auto& s) { s.setObject(row("x"), 3); }, "abc"},
        {"set below 0", [](auto& s) { s.setObject(row("x"), -1); }, "abc"},
        {"remove inside", [](auto& s) { s.removeObjectAtIndex(0); }, "bc"},
        {"remove outside", [](auto& s) { s.removeObjectAtIndex(3); }, "abc"},
        {"add inside inserts", [](auto& s) { s.addObject(row("x"), 1); }, "axbc"},
        {"add outside appends", [](auto& s) { s.addObject(row("x"), 7); }, "abcx"},
        {"add below 0 appends", [](auto& s) { s.addObject(row("x"), -2); }, "abcx"},
        {"add nothing", [](auto& s) { s.addObject(nullptr, 0); }, "abc"},
    };
    for (const Case& c : cases) {
        // A new list for each case, since the changes alter the section; the list itself has to
        // keep its three rows whatever the section does.
        std::vector<Row> rows{row("a"), row("b"), row("c")};
        Map_SectionDescriptionObject section("T", rows);
        c.change(section);
        EXPECT_EQ(titles(section), c.expected) << c.what;
        EXPECT_EQ(rows.size(), 3u) << "the section holds a copy of the list";
    }

    MapSearchSectionDescriptionObject section("T", {row("a"), row("b")});
    EXPECT_EQ(section.mapType, 0);
    EXPECT_EQ(section[1]->titleString, "b");
    // Unlike operator[] of a vector, the section's own checks its range and gives null below 0 and
    // past the end.
    EXPECT_EQ(section[2], nullptr);
    EXPECT_EQ(section[-1], nullptr);
}

// The base class with sections put in the way a subclass's load does.
class FilledDataSource : public Map_BaseDataSource {
public:
    using Map_BaseDataSource::Map_BaseDataSource;
    void fill()
    {
        // New section objects on every call, so changes to one source do not reach another. Two
        // rows and one row make the dataCount() of 3.
        mArrayOfSectionDescriptions = {std::make_shared<Map_SectionDescriptionObject>("One", std::vector<Row>{row("a"), row("b")}),
                                       std::make_shared<Map_SectionDescriptionObject>("Two", std::vector<Row>{row("c")})};
    }
};

TEST(MapSearchDataSectionsTest, DataSourceIndexOperationsOutsideTheSectionsGiveNothing)
{
    FilledDataSource source;
    EXPECT_EQ(source.sectionsCount(), 0);
    EXPECT_EQ(source.dataCount(), 0);
    // No value at all for a missing section, so it cannot be mistaken for a section whose title is
    // empty.
    EXPECT_EQ(source.titleForSection(0), std::nullopt);
    EXPECT_EQ(source.objectForIndex(0, 0), nullptr);

    source.fill();
    EXPECT_EQ(source.dataCount(), 3);
    struct Read {
        int section, row;
        int rows;
        std::optional<std::string> title;
        const char* object;
    };
    // The row count and title depend on the section alone, so they stay valid when the row is out
    // of range: section 1, row 1 still gives 1 and "Two", but no object.
    for (const Read& r : {Read{0, 1, 2, "One", "b"}, Read{1, 0, 1, "Two", "c"}, Read{1, 1, 1, "Two", nullptr},
                          Read{2, 0, 0, std::nullopt, nullptr}, Read{-1, 0, 0, std::nullopt, nullptr},
                          Read{0, -1, 2, "One", nullptr}}) {
        EXPECT_EQ(source.rowsInSection(r.section), r.rows) << r.section;
        EXPECT_EQ(source.titleForSection(r.section), r.title) << r.section;
        // The index path takes the row first and then the section, the reverse of the order in
        // Read.
        auto byPath = source.objectForIndexPath(ui::IndexPath::indexPathForRow(r.row, r.section));
        EXPECT_EQ(byPath, source.objectForIndex(r.row, r.section));
        if (r.object) {
            ASSERT_TRUE(byPath) << r.section << "," << r.row;
            EXPECT_EQ(byPath->titleString, r.object);
        } else {
            EXPECT_EQ(byPath, nullptr) << r.section << "," << r.row;
        }
    }

    using ui::IndexPath;
    struct Change {
        const char* what;
        std::function<void(FilledDataSource&)> change;
        std::vector<std::string> expected; // the rows of each section
    };
    // Changes need an existing section: with sections 0 and 1, adding to section 2 makes no new
    // one. Removing the only row of a section removes the section too, so the indexes of sections
    // after it would move down by one.
    const Change changes[] = {
        {"add to a missing section", [](auto& s) { s.addObject(row("x"), IndexPath::indexPathForRow(0, 2)); }, {"ab", "c"}},
        {"add nothing", [](auto& s) { s.addObject(nullptr, IndexPath::indexPathForRow(0, 0)); }, {"ab", "c"}},
        {"add inside", [](auto& s) { s.addObject(row("x"), IndexPath::indexPathForRow(1, 0)); }, {"axb", "c"}},
        {"add after", [](auto& s) { s.addObject(row("x"), IndexPath::indexPathForRow(5, 1)); }, {"ab", "cx"}},
        {"set inside", [](auto& s) { s.setObject(row("x"), IndexPath::indexPathForRow(0, 1)); }, {"ab", "x"}},
        {"set after", [](auto& s) { s.setObject(row("x"), IndexPath::indexPathForRow(1, 1)); }, {"ab", "c"}},
        {"remove a row", [](auto& s) { s.removeObjectAtIndexPath(IndexPath::indexPathForRow(0, 0)); }, {"b", "c"}},
        {"remove the last row of a section", [](auto& s) { s.removeObjectAtIndexPath(IndexPath::indexPathForRow(0, 1)); }, {"ab"}},
        {"remove outside", [](auto& s) { s.removeObjectAtIndexPath(IndexPath::indexPathForRow(2, 0)); }, {"ab", "c"}},
        {"remove from a missing section", [](auto& s) { s.removeObjectAtIndexPath(IndexPath::indexPathForRow(0, 3)); }, {"ab", "c"}},
    };
    for (const Change& c : changes) {
        FilledDataSource changed;
        changed.fill();
        c.change(changed);
        std::vector<std::string> sections;
        for (const auto& section : changed.arrayOfSectionDescriptions())
            sections.push_back(titles(*section));
        // Comparing whole lists also catches a section left behind empty, which would show as an
        // extra "".
        EXPECT_EQ(sections, c.expected) << c.what;
    }
}

TEST(MapSearchDataSectionsTest, RemoteBookkeepingDefaultsAndLoadsThatNeedOverriding)
{
    struct Case { double interval; bool paged; double kept; };
    // A negative interval is kept as -1, so -5 reads back as -1.0, while 0 is a value of its own
    // and stays 0.
    for (const Case& c : {Case{-5, false, -1.0}, Case{30, true, 30}, Case{0, false, 0}}) {
        FilledDataSource source(c.interval, c.paged);
        EXPECT_EQ(source.minRemoteUpdateInterval(), c.kept);
        EXPECT_EQ(source.isLoadPaged(), c.paged);
        EXPECT_EQ(source.currentPage, 0u);
        EXPECT_FALSE(source.loadedFromServer);
        EXPECT_FALSE(source.lastRemoteUpdateDate);
    }
    FilledDataSource plain;
    EXPECT_EQ(plain.minRemoteUpdateInterval(), -1.0);
    EXPECT_FALSE(plain.isLoadPaged());

    // Made before the calls, as it has to be there when they log.
    LogCapture log;
    bool called = false;
    auto completion = [&](const std::optional<foundation::Error>&) { called = true; };
    plain.loadDataForceRemoteUpdate(true, {}, completion);
    plain.loadDataPage(2, true, {}, completion);
    plain.loadNextDataPageForceRemoteUpdate(false, {}, completion);
    plain.loadPreviousDataPageForceRemoteUpdate(false, {}, completion);
    // The log names the class of the object, not the base class, and includes its namespace;
    // renaming or moving FilledDataSource means changing the expected text.
    for (const char* operation : {"loadDataForceRemoteUpdate:withUpdateBlock:completion:",
                                  "loadDataPage:forceRemoteUpdate:withUpdateBlock:completion:",
                                  "loadNextDataPageForceRemoteUpdate:withUpdateBlock:completion:",
                                  "loadPreviousDataPageForceRemoteUpdate:withUpdateBlock:completion:"})
        EXPECT_TRUE(log.contains(std::string(operation) + " needs overriding, class = " +
                                 "(anonymous namespace)::FilledDataSource"))
            << operation;
    // The base class's loads log and return without reporting an end, so a subclass that leaves
    // one out gives its caller no completion.
    EXPECT_FALSE(called);
}

} // namespace
