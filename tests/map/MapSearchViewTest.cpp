// The map's search panel over a real store: the first opening, tabs with their scroll positions,
// groups that open in place, what a chosen row reports, search mode across both areas, empty
// results, typing without searching, a rebuild after the store changed, and closing by the backdrop.

#include "MapSearchViewTestSupport.h"

#include "map/MapBundle.h"
#include "map/MapSearchNoResultView.h"
#include "map/MapSearchSectionHeaderView.h"
#include "map/MapSearchSubcategoryCellView.h"
#include "platform/foundation/NotificationCenter.h"

using namespace mapsearchtest;
using mapstoretest::coded;

namespace {

// The first three are the groups, in a fixed order that is not alphabetical; the plain
// subcategories follow by title.
const std::vector<std::string> PlacesList = {"Eat", "Shops", "Services", "ATM", "Info", "Pharmacy", "Smoking", "Toilets"};

// What the panel posted after its searches.
struct Notices {
    Notices()
        : token(foundation::NotificationCenter::defaultCenter().addObserver(
              kQXAMapSearchBarDidFinishSearching, nullptr,
              [this](const foundation::Notification& notice) {
                  // The panel posts without a sender, so listeners have to go by the name of the
                  // notification.
                  EXPECT_EQ(notice.sender, nullptr);
                  posted.push_back(notice.userInfo);
              }))
    {
    }
    // Declared before the token so that it exists before the observer is registered in the
    // constructor. The observer holds a pointer to this object, so a Notices has to stay where it
    // was created.
    std::vector<foundation::Dictionary> posted;
    foundation::ObserverTokenRef token;
};

// Compares encoded pixels, because the picture loaded here may be another object than the one on
// screen. A missing picture on either side counts as different.
bool samePicture(const std::shared_ptr<ui::Image>& a, const char* name)
{
    auto b = MapBundle::sharedInstance().loadImageWithName(name);
    return a && b && a->pngData() == b->pngData();
}

// SetUp fills the store and nothing more; the window and the panel come with the first open(), so
// a test may still change the store before that.
class MapSearchViewBehaviour : public MapSearchViewTest {
protected:
    void SetUp() override { importAreas(); }

    // The texts of the section headers and footers on screen, top to bottom.
    std::vector<std::string> sectionTexts()
    {
        // Positions are read below, so pending layout has to be done first.
        window->layoutIfNeeded();
        std::vector<std::pair<double, std::string>> found;
        for (const auto& view : table().subviews()) {
            if (auto* header = dynamic_cast<MapSearchSectionHeaderView*>(view.get()))
                found.emplace_back(view->frame().minY(), "header " + header->sectionTitle->text());
            // A footer shows either its spinner or its text, so a running spinner is reported in
            // place of the text.
            if (auto* footer = dynamic_cast<MapSearchNoResultView*>(view.get()))
                found.emplace_back(view->frame().minY(), footer->activityIndicator->isAnimating()
                                                             ? std::string("footer spinner")
                                                             : "footer " + footer->text->text());
        }
        // Subviews come in no promised order, so the top edge decides; views at equal height would
        // be ordered by their text.
        std::ranges::sort(found);
        std::vector<std::string> texts;
        for (auto& [y, text] : found)
            texts.push_back(text);
        return texts;
    }
};

TEST_F(MapSearchViewBehaviour, FirstOpeningBuildsBothListsAndShowsThePlacesTab)
{
    open();
    EXPECT_TRUE(panel->isShowed());
    EXPECT_FALSE(panel->needsToUpdate());
    EXPECT_EQ(panel->sideBar->frame().minX(), 0);
    EXPECT_EQ(panel->dimView->alpha(), 1);
    EXPECT_TRUE(panel->tabPlacesButton->isSelected());
    EXPECT_FALSE(panel->tabGatesButton->isSelected());
    // Zero-high rows are left out of the titles, so the closed groups add just their own row each.
    EXPECT_EQ(rowTitles(), std::vector<std::string>(PlacesList.begin(), PlacesList.begin() + 5))
        << "groups closed, their rows 0 high; five rows reach into the table";
    EXPECT_EQ(sectionTexts(), std::vector<std::string>{}) << "a browse list has no header or footer";

    // The gates list was built with the places list: emptying the store leaves it in place.
    store->clearDB();
    // With the store empty, a list built at this tap would have no rows, so the five gates below
    // can only come from the first load.
    ASSERT_TRUE(driver->tap(*panel->tabGatesButton));
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Gate A1", "Gate A10", "Gate A11", "Gate A12", "Gate A2"}));
}

TEST_F(MapSearchViewBehaviour, EachTabComesBackAtTheScrollPositionItWasLeftAt)
{
    open();
    // Leaves the places list at 100, which the tab change has to store before the table shows the
    // gates.
    table().setContentOffset({0, 100});
    ASSERT_TRUE(driver->tap(*panel->tabGatesButton));
    EXPECT_TRUE(panel->tabGatesButton->isSelected());
    EXPECT_FALSE(panel->tabPlacesButton->isSelected());
    EXPECT_EQ(table().contentOffset().y, 0) << "the gates list has not been scrolled yet";

    table().setContentOffset({0, 150});
    ASSERT_TRUE(driver->tap(*panel->tabPlacesButton));
    EXPECT_EQ(table().contentOffset().y, 100);
    // Rows are 53 high, so at offset 100 the first one, ending at 53, is out of view, and Shops,
    // from 53 to 106, is on top.
    EXPECT_EQ(rowTitles().front(), "Shops");

    // A tap on the selected tab changes nothing.
    table().setContentOffset({0, 60});
    ASSERT_TRUE(driver->tap(*panel->tabPlacesButton));
    EXPECT_TRUE(panel->tabPlacesButton->isSelected());
    // Had the tap reloaded the list, the stored 100 would have come back instead of 60.
    EXPECT_EQ(table().contentOffset().y, 60);

    ASSERT_TRUE(driver->tap(*panel->tabGatesButton));
    EXPECT_EQ(table().contentOffset().y, 150);
}

TEST_F(MapSearchViewBehaviour, ATappedGroupOpensInPlaceWithoutTellingTheDelegate)
{
    open();
    // Section first, then row. The rows of the closed group have their indexes already, which is
    // why the same paths serve before and after opening. The third place of the group has no title
    // and so no row.
    const ui::IndexPath group{0, 0}, showAll{0, 1}, burger{0, 2}, coffee{0, 3};
    auto* eat = dynamic_cast<MapSearchSubcategoryCellView*>(cellTitled("Eat"));
    ASSERT_TRUE(eat);
    EXPECT_TRUE(samePicture(eat->actionIconImage->image(), "map_cell_icon_expand"));
    ASSERT_TRUE(eat->markColorView);
    EXPECT_FALSE(eat->markColorView->isHidden());
    EXPECT_EQ(eat->markColorView->backgroundColor(), ui::Color::rgb255(104, 10, 144));
    for (ui::IndexPath row : {showAll, burger, coffee})
        EXPECT_EQ(table().rectForRowAtIndexPath(row).height(), 0) << row.row;

    ASSERT_TRUE(tapRow("Eat"));
    // The cell is looked up again and not reused, since the table may show the row with another
    // cell after the change.
    auto* opened = dynamic_cast<MapSearchSubcategoryCellView*>(cellTitled("Eat"));
    ASSERT_TRUE(opened);
    EXPECT_TRUE(samePicture(opened->actionIconImage->image(), "map_cell_icon_close"));
    for (ui::IndexPath row : {showAll, burger, coffee})
        EXPECT_EQ(table().rectForRowAtIndexPath(row).height(), 53) << row.row;
    EXPECT_EQ(table().rectForRowAtIndexPath(group).height(), 53);
    // The three rows that opened push Services and ATM out of the table, which has room for five.
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Eat", "Show all", "Burger Bar", "Coffee Corner", "Shops"}));
    auto* place = cellTitled("Coffee Corner");
    ASSERT_TRUE(place && place->categoryLabel);
    // The line is made of the subcategory and the zone in capitals: code 33 is Eat and zone 2 is
    // Pier B.
    EXPECT_EQ(place->categoryLabel->text(), "EAT / PIER B");
    EXPECT_EQ(place->itemTitleLabel->frame().minX(), MapSearchCellView::GroupRowLabelX);
    EXPECT_TRUE(recorder.selections.empty());
    EXPECT_EQ(recorder.closed, 0);

    ASSERT_TRUE(tapRow("Eat"));
    EXPECT_TRUE(samePicture(dynamic_cast<MapSearchCellView*>(cellTitled("Eat"))->actionIconImage->image(),
                            "map_cell_icon_expand"));
    EXPECT_EQ(table().rectForRowAtIndexPath(coffee).height(), 0);
    EXPECT_TRUE(recorder.selections.empty());
}

TEST_F(MapSearchViewBehaviour, AChosenRowReportsItsPlacesAndArea)
{
    open();
    // ATM has to be tapped before Eat is opened: the opened rows push it out of view, and tapRow
    // finds visible cells only.
    ASSERT_TRUE(tapRow("ATM"));
    ASSERT_TRUE(tapRow("Eat"));
    ASSERT_TRUE(tapRow("Show all"));
    ASSERT_TRUE(tapRow("Coffee Corner"));
    ASSERT_TRUE(driver->tap(*panel->tabGatesButton));
    ASSERT_TRUE(tapRow("Gate A11"));
    auto* gate = cellTitled("Gate A11");
    ASSERT_TRUE(gate);
    // Gates 7 to 12 are imported into zone 2, so A11 lies at Pier B.
    EXPECT_EQ(gate->categoryLabel->text(), "PIER B") << "a gate's line is its zone";
    EXPECT_EQ(gate->itemTitleLabel->frame().minX(), MapSearchCellView::OwnRowLabelX);

    // Six taps give four entries, because opening Eat and changing the tab select nothing. The
    // gate id is 200 plus its number, and the ids are sorted by the recorder.
    const std::vector<Selection> expected = {
        {false, {106}, 0},           // a plain subcategory
        {false, {101, 102, 103}, 0}, // show all: every place of the group, the untitled one too
        {false, {102}, 0},
        {true, {211}, 0},
    };
    EXPECT_EQ(recorder.selections, expected);
    EXPECT_TRUE(panel->isShowed()) << "the delegate closes the panel, not the panel itself";
}

TEST_F(MapSearchViewBehaviour, SearchModeListsBothAreasAndTheSecondSectionReportsTheOtherArea)
{
    Notices notices;
    open();
    typeSearch("coffee");
    EXPECT_TRUE(panel->isTabBarHidden());
    EXPECT_EQ(panel->tabView->frame().height(), 0);
    // The table takes over the room of the collapsed tab bar.
    EXPECT_EQ(table().frame().minY(), panel->tabView->frame().minY());
    EXPECT_FALSE(panel->searchField->clearButton()->isHidden());
    EXPECT_FALSE(panel->searchField->isFirstResponder());
    EXPECT_EQ(sectionTexts(), (std::vector<std::string>{"header Results in departures:", "header Results in arrivals:"}));
    // Both places are found through an alias element, the second of "Kaffe|Coffee" and the first
    // of "Coffee|Kaffe", so their order here comes from the sections.
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Coffee Corner", "Arrival Cafe"}));
    // Coffee Corner is indented in the browse list as part of a group; as a search result it
    // stands at the margin of a row of its own.
    EXPECT_EQ(cellTitled("Coffee Corner")->itemTitleLabel->frame().minX(), MapSearchCellView::OwnRowLabelX);
    ASSERT_EQ(notices.posted.size(), 1u);
    EXPECT_EQ(notices.posted[0].at("SEARCH_TERM"), foundation::Value("coffee"));
    EXPECT_EQ(notices.posted[0].at("HIT"), foundation::Value(true));

    ASSERT_TRUE(tapRow("Arrival Cafe"));
    ASSERT_TRUE(tapRow("Coffee Corner"));
    // The area belongs to the section of the row, not to the panel, which stays on area 0 for both
    // taps.
    EXPECT_EQ(recorder.selections, (std::vector<Selection>{{false, {302}, 1}, {false, {102}, 0}}));

    // The clear button goes back to the browse list of the tab.
    ASSERT_TRUE(driver->tap(*panel->searchField->clearButton()));
    driver->advance(MapSearchView::AnimationDuration);
    EXPECT_EQ(panel->searchField->text(), "");
    EXPECT_FALSE(panel->isTabBarHidden());
    EXPECT_EQ(panel->tabView->frame().height(), MapSearchView::TabBarHeight);
    EXPECT_TRUE(panel->searchField->clearButton()->isHidden());
    EXPECT_EQ(rowTitles(), std::vector<std::string>(PlacesList.begin(), PlacesList.begin() + 5));
    // Clearing is no search, so the count stays at the one notice from "coffee".
    EXPECT_EQ(notices.posted.size(), 1u);
}

TEST_F(MapSearchViewBehaviour, EmptySectionsExplainThemselves)
{
    Notices notices;
    open();
    typeSearch("zzz");
    // A section without results keeps its header, so it stays clear which area the "No results"
    // below it belongs to.
    EXPECT_EQ(sectionTexts(), (std::vector<std::string>{"header Results in departures:", "footer No results",
                                                         "header Results in arrivals:", "footer No results"}));
    EXPECT_TRUE(rowTitles().empty());
    ASSERT_EQ(notices.posted.size(), 1u);
    EXPECT_EQ(notices.posted[0].at("SEARCH_TERM"), foundation::Value("zzz"));
    EXPECT_EQ(notices.posted[0].at("HIT"), foundation::Value(false));

    // An empty text submitted goes back to browsing and posts nothing.
    ASSERT_TRUE(driver->tap(*panel->searchField));
    // Three deletions for the three letters of "zzz", so that an empty text is submitted.
    ASSERT_TRUE(driver->deleteBackward(3));
    ASSERT_TRUE(driver->pressReturn());
    driver->advance(MapSearchView::AnimationDuration);
    EXPECT_FALSE(panel->isTabBarHidden());
    EXPECT_TRUE(panel->searchField->clearButton()->isHidden());
    EXPECT_EQ(rowTitles().front(), "Eat");
    EXPECT_EQ(notices.posted.size(), 1u);

    // A browse list still empty (the area not loaded yet) spins.
    store->clearDB();
    // Forced, because a plain refresh would keep showing the list built before the store was
    // emptied.
    panel->refreshDataForced(true);
    EXPECT_EQ(sectionTexts(), std::vector<std::string>{"footer spinner"});
}

TEST_F(MapSearchViewBehaviour, TypingWithoutTheSearchKeyLeavesTheListAlone)
{
    Notices notices;
    open();
    // Taken before typing, so the comparison covers the text of the whole table and not just the
    // row titles.
    const std::string before = driver->screenText(panel->tableView.get());
    typeSearch("cof", false);
    EXPECT_TRUE(panel->searchField->isFirstResponder());
    EXPECT_FALSE(panel->searchField->clearButton()->isHidden()) << "editing shows the clear button";
    EXPECT_EQ(driver->screenText(panel->tableView.get()), before);
    EXPECT_FALSE(panel->isTabBarHidden());
    EXPECT_TRUE(notices.posted.empty());
}

TEST_F(MapSearchViewBehaviour, ListsAreRebuiltOnlyWhenMarkedOrForced)
{
    open();
    // The other area, refreshed forced while the panel is open.
    panel->setMapType(1);
    panel->refreshDataForced(true);
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Baggage", "Cafe"}));
    panel->setMapType(0);
    // No force is needed here: the change of area has already dropped the lists.
    panel->refreshData();
    EXPECT_EQ(rowTitles().front(), "Eat");

    panel->hideAnimated(false);
    store->clearDB();
    import(0, coded({{33, "Eat"}, {4, "Bank"}}), coded({}), {{401, "Bank One", 4}, {402, "Diner", 33}});

    // Shown again without a mark, the kept list is shown.
    panel->showAnimated(false);
    // The store now holds two subcategories, so five rows can only be the old list.
    EXPECT_EQ(rowTitles().size(), 5u);

    panel->hideAnimated(false);
    panel->setNeedsToUpdate();
    panel->showAnimated(false);
    // Eat is a group and comes before Bank; Diner is in it but has no height while it is closed.
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Eat", "Bank"}));
}

TEST_F(MapSearchViewBehaviour, ABackdropTapClosesThePanelOnceTheAnimationHasEnded)
{
    open();
    // The point lies to the right of the side bar, on the backdrop.
    ASSERT_TRUE(driver->tap(ui::Point{450, 160}));
    EXPECT_FALSE(panel->isShowed());
    // Stops 0.02 seconds short of the end and then goes 0.01 past it, so the report is tied to the
    // end of the animation, while isShowed turned false with the tap.
    driver->advance(MapSearchView::AnimationDuration - 0.02);
    EXPECT_EQ(recorder.closed, 0);
    driver->advance(0.03);
    EXPECT_EQ(recorder.closed, 1);
    EXPECT_EQ(panel->sideBar->frame().maxX(), 0);
    EXPECT_EQ(panel->dimView->alpha(), 0);

    // Opened again before a hide has ended, the panel stays and no closing is reported.
    open();
    panel->hideAnimated(true);
    driver->advance(0.1);
    panel->showAnimated(true);
    // Long enough for both animations to end, so a report left over from the broken-off hide would
    // have arrived and raised the count to 2.
    driver->advance(1);
    EXPECT_TRUE(panel->isShowed());
    EXPECT_EQ(recorder.closed, 1);
}

// The field alone: magnifier 16 points in, clear button 16 points from the right edge and hidden
// until its owner shows it, the text between them; the clear button empties the text and then
// asks the delegate.
TEST(MapSearchBar, PlacesItsSideViewsAndTextAndClearsThroughTheDelegate)
{
    // Notes the text at the moment of the question, which tells whether the field was emptied
    // before or after asking.
    struct Clears : ui::TextFieldDelegate {
        bool textFieldShouldClear(ui::TextField* field) override
        {
            textWhenAsked.push_back(field->text());
            return true;
        }
        std::vector<std::string> textWhenAsked;
    } delegate;
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 100});
    auto field = window->addSubview(std::make_shared<MapSearchBar>(ui::Rect{0, 0, 320, 44}));
    field->setDelegate(&delegate);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();

    ASSERT_TRUE(field->leftView() && field->clearButton());
    // The icon is 20 high in a field of 44, which leaves (44 - 20) / 2 = 12 above it.
    EXPECT_EQ(field->leftView()->frame(), (ui::Rect{16, 12, 20, 20}));
    // 320 less the margin of 16 and the width of 20 gives 284; the button is as high as the field.
    EXPECT_EQ(field->clearButton()->frame(), (ui::Rect{284, 0, 20, 44}));
    EXPECT_TRUE(field->clearButton()->isHidden()) << "hidden at first, though always in its slot";
    // The text starts 4 points after the magnifier, 16 + 20 + 4 = 40, and ends 4 points before the
    // clear button, 284 - 4 = 280, which leaves 240. The button keeps its room while hidden, so
    // the text does not shift when it appears.
    EXPECT_EQ(field->textRect(), (ui::Rect{40, 10, 240, 24}));

    ui::TestDriver driver(window);
    ASSERT_TRUE(driver.tap(*field));
    ASSERT_TRUE(driver.type("kaffe"));
    EXPECT_EQ(field->textRect(), (ui::Rect{40, 10, 240, 24})) << "the editing area is the same";
    field->clearButton()->setHidden(false);
    window->layoutIfNeeded();
    EXPECT_FALSE(field->clearButton()->isHidden()) << "the field's layout leaves the owner's choice alone";
    ASSERT_TRUE(driver.tap(*field->clearButton()));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(delegate.textWhenAsked, std::vector<std::string>{""});
    field->setDelegate(nullptr);
}

} // namespace
