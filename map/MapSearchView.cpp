/*
 * Runs the search panel: it feeds the table from the data source, slides the side bar in and out,
 * and turns taps and submitted text into refreshes or delegate calls. A refresh hands the area,
 * text and selected tab to the data source, loads, then reloads the table and puts its scroll
 * position back. The flags for shown, tab bar hidden and update needed decide whether a show
 * refreshes and whether an animated tab bar call does anything. Loading must have gone through
 * awakeFromNib first, since that creates the data source the table and refresh methods use.
 */
#include "map/MapSearchView.h"

#include "map/MapFontManager.h"
#include "map/MapLocalization.h"
#include "map/MapBundle.h"
#include "map/MapSearchCellView.h"
#include "map/MapSearchNoResultView.h"
#include "map/MapSearchSectionDescriptionObject.h"
#include "map/MapSearchSectionHeaderView.h"
#include "map/MapSearchViewDelegate.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>

void registerMapSearchViewNib();

std::shared_ptr<MapSearchView> MapSearchView::loadFromNib(ui::Responder* owner)
{
    return loadFromNib(owner, MapDataManager::sharedInstance());
}

std::shared_ptr<MapSearchView> MapSearchView::loadFromNib(ui::Responder* owner, MapDataManager& dataManager)
{
    registerMapSearchViewNib();
    auto view = std::dynamic_pointer_cast<MapSearchView>(ui::Nib::loadFirst(NibName, owner));
    // The builder sets the outlets, so this setup can run only once the load has returned the
    // panel.
    if (view)
        view->awakeFromNib(dataManager);
    return view;
}

std::shared_ptr<ui::Image> MapSearchView::sizableImageHorizontlly(const std::shared_ptr<ui::Image>& image)
{
    // A picture of 40 by 44 points gets caps of 0, 20, 43 and 20 (top, left, bottom, right), which
    // leaves a single row to stretch in height.
    if (!image)
        return nullptr;
    const ui::Size size = image->size();
    return image->resizableImageWithCapInsets({0, size.width / 2, size.height - 1, size.width / 2});
}

// --- Loading ---

void MapSearchView::awakeFromNib(MapDataManager& dataManager)
{
    // Puts the panel off screen before the search bar has its delegate, so giving up the keyboard
    // here is not reported back to the panel.
    hide();
    configureSearchBar();
    configureTabs();
    configureSearchField();
    if (dimView) {
        // The recogniser belongs to the panel's own backdrop, so it captures a plain pointer; an
        // owning one would keep the panel alive in a cycle.
        auto tap = std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { tapOnDimHandler(); });
        dimView->addGestureRecognizer(tap);
    }
    mIsShowed = false;
    showTabBar();
    mNeedsToUpdate = true;
    if (tabPlacesButton)
        tabPlacesButton->setSelected(true);
    if (tabGatesButton)
        tabGatesButton->setSelected(false);
    // Created before the table is connected, because the table's callbacks read from it.
    mDataSource = std::make_unique<MapSearchDataSource>(dataManager);
    if (tableView)
        mTableDelegation = foundation::ScopedDelegation(tableView, this, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
}

void MapSearchView::configureSearchBar()
{
    if (!searchBar)
        return;
    if (tableView)
        tableView->setScrollsToTop(true);
    mSearchBarDelegation = foundation::ScopedDelegation(searchBar, this, &ui::SearchBar::setDelegate);
    const MapBundle& bundle = MapBundle::sharedInstance();
    searchBar->setBackgroundImage(sizableImageHorizontlly(bundle.loadImageWithName("map_phones_searchbar_background")));
    searchBar->searchField()->setBackground(
        sizableImageHorizontlly(bundle.loadImageWithName("map_phones_searchbar_field_background")));
    searchBar->setPlaceholder(MapLocalization::text("search.search_bar.placeholder"));
    searchBar->searchField()->setFont(MapFontManager::sharedInstance().arial_17_0());
    // Only the first text field among the bar's direct subviews gets the Done key.
    for (const auto& subview : searchBar->subviews()) {
        if (auto* input = dynamic_cast<ui::TextField*>(subview.get())) {
            input->setReturnKeyType(ui::ReturnKeyType::Done);
            break;
        }
    }
}

void MapSearchView::configureTabs()
{
    const ui::Font& font = MapFontManager::sharedInstance().arialSemibold_12_0();
    auto highlighted = MapBundle::sharedInstance().loadImageWithName("map_tab_button_highlighted");
    const std::pair<ui::Button*, const char*> tabs[] = {{tabPlacesButton.get(), "search.tabs.places"},
                                                        {tabGatesButton.get(), "search.tabs.gates"}};
    for (auto [button, key] : tabs) {
        if (!button)
            continue;
        button->titleLabel()->setFont(font);
        button->setTitle(MapLocalization::text(key), ui::ControlStateNormal);
        // Covers a selected tab while it is pressed; the builder sets the same picture for the
        // plain selected state.
        button->setBackgroundImage(highlighted, ui::ControlStateHighlighted | ui::ControlStateSelected);
    }
}

void MapSearchView::configureSearchField()
{
    if (!searchField)
        return;
    searchField->setPlaceholder(MapLocalization::text("search.search_bar.placeholder"));
    mSearchFieldDelegation = foundation::ScopedDelegation(searchField, this, &ui::TextField::setDelegate);
    // Typing alone does not search: only the search key and the clear button do.
    mTextChangeObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        "UITextFieldTextDidChangeNotification", static_cast<const ui::TextField*>(searchField.get()),
        [](const foundation::Notification&) {});
}

// --- Showing and hiding ---

void MapSearchView::show()
{
    // Showing a panel that is already open does not refresh it, even with an update pending.
    if (!mIsShowed && mNeedsToUpdate)
        refreshData();
    if (dimView)
        dimView->setAlpha(1.0);
    if (sideBar) {
        ui::Rect frame = sideBar->frame();
        frame.origin.x = 0;
        sideBar->setFrame(frame);
    }
    mIsShowed = true;
}

void MapSearchView::hide()
{
    if (dimView)
        dimView->setAlpha(0);
    if (sideBar) {
        ui::Rect frame = sideBar->frame();
        // A bar 320 points wide goes to x -320, just past the left edge.
        frame.origin.x = -frame.width();
        sideBar->setFrame(frame);
    }
    mIsShowed = false;
    searchBarGivesUpKeyboard();
}

void MapSearchView::showAnimated(bool animated)
{
    if (!animated) {
        show();
        return;
    }
    // Runs the unanimated path inside the animation, so both ways end in the same state.
    ui::Animation::animate(AnimationDuration, [this] { show(); });
}

void MapSearchView::hideAnimated(bool animated)
{
    if (!animated) {
        hide();
        return;
    }
    // The completion can run after the panel is gone, so it locks this pointer before it reads a
    // member.
    std::weak_ptr<ui::View> weak = weak_from_this();
    // A show that interrupts the hide keeps the panel open: no closing is reported then.
    ui::Animation::animate(AnimationDuration, [this] { hide(); }, [this, weak](bool) {
        if (!weak.lock() || mIsShowed)
            return;
        if (mDelegate)
            mDelegate->searchViewDidClosed(*this);
    });
}

void MapSearchView::tapOnDimHandler()
{
    hideAnimated(true);
}

// --- Tab bar ---

void MapSearchView::layoutTabBar(double tabHeight)
{
    if (!tabView || !tableView)
        return;
    ui::Rect tabs = tabView->frame();
    tabs.size.height = tabHeight;
    tabView->setFrame(tabs);
    // The table takes what the tabs leave. With the tabs at y 44 in a panel 320 points high, a tab
    // height of 46 puts the table at 90 with 230 points, and a height of 0 puts it at 44 with 276.
    // The lower bound of 0 keeps a very low panel from giving a negative height.
    const double top = tabs.minY() + tabHeight;
    ui::Rect table = tableView->frame();
    table.origin.y = top;
    table.size.height = std::max(0.0, bounds().height() - top);
    tableView->setFrame(table);
}

void MapSearchView::showTabBar()
{
    layoutTabBar(TabBarHeight);
    mTabBarHidden = false;
}

void MapSearchView::hideTabBar()
{
    layoutTabBar(0);
    mTabBarHidden = true;
}

void MapSearchView::showTabBarAnimated(bool animated)
{
    if (!mTabBarHidden)
        return;
    if (animated)
        ui::Animation::animate(AnimationDuration, [this] { showTabBar(); });
    else
        showTabBar();
}

void MapSearchView::hideTabBarAnimated(bool animated)
{
    if (mTabBarHidden)
        return;
    if (animated)
        ui::Animation::animate(AnimationDuration, [this] { hideTabBar(); });
    else
        hideTabBar();
}

void MapSearchView::areaButtonTap(ui::Button* sender)
{
    // A tap on the tab already selected does nothing, so its list is not loaded again.
    if (!sender || sender->isSelected())
        return;
    // Setting the present offset again without animation halts a scroll in progress, so the
    // refresh below records a settled position.
    if (tableView)
        tableView->setContentOffset(tableView->contentOffset(), false);
    for (ui::Button* tab : {tabPlacesButton.get(), tabGatesButton.get()})
        if (tab)
            tab->setSelected(false);
    // Must come before the refresh, which picks the list by asking the tab buttons which one is
    // selected.
    sender->setSelected(true);
    refreshData();
}

// --- Data ---

void MapSearchView::setNeedsToUpdate()
{
    mNeedsToUpdate = true;
    // The cached lists are dropped now because the refresh made by show is not a forced one.
    mDataSource->clearContainersArrays();
}

void MapSearchView::refreshDataForced(bool forced)
{
    if (forced)
        mDataSource->clearContainersArrays();
    // Saved while the data source still holds the area, text and tab of the list being left;
    // further down, the offset would be paired with the new ones.
    if (tableView)
        mDataSource->setCurrentScrollPosition(float(tableView->contentOffset().y));
    mDataSource->setMapType(mMapType);
    mDataSource->searchString = searchField ? searchField->text() : std::string();
    // With neither tab selected, the data source keeps the group it had.
    if (tabPlacesButton && tabPlacesButton->isSelected())
        mDataSource->poiGroup = 1;
    else if (tabGatesButton && tabGatesButton->isSelected())
        mDataSource->poiGroup = 0;
    // Cleared before the load starts, so a setNeedsToUpdate that arrives during the load still
    // counts at the next show.
    mNeedsToUpdate = false;

    // The load can outlast the panel, so the callback reads members only after this pointer locks.
    std::weak_ptr<ui::View> weak = weak_from_this();
    mDataSource->loadDataForceRemoteUpdate(false, {}, [this, weak](const std::optional<foundation::Error>&) {
        if (!weak.lock() || !tableView)
            return;
        tableView->reloadData();
        // A remembered position past the end of a shorter list stops at its end.
        const double y = std::clamp(double(mDataSource->currentScrollPosition()),
                                    tableView->minimumContentOffset().y, tableView->maximumContentOffset().y);
        // A saved offset of 900 in a list that scrolls no further than 400 becomes 400; the
        // sideways offset stays as it is.
        tableView->setContentOffset({tableView->contentOffset().x, y});
    });
}

// --- Table ---

int MapSearchView::numberOfSectionsInTableView(ui::TableView&)
{
    return mDataSource ? mDataSource->sectionsCount() : 0;
}

int MapSearchView::numberOfRowsInSection(ui::TableView&, int section)
{
    return mDataSource ? mDataSource->rowsInSection(section) : 0;
}

std::shared_ptr<ui::TableViewCell> MapSearchView::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath)
{
    auto container = mDataSource->objectForIndexPath(indexPath);
    if (!container)
        return nullptr;
    // The identifier is chosen from the container, so a reused cell already has the layout for
    // this row. When none is free a new one is made, and either kind is filled below.
    auto cell = table.dequeueReusableCell<MapSearchCellView>(MapSearchCellView::reuseIdentifierWithDataContainer(*container));
    if (!cell)
        cell = MapSearchCellView::createCellWithDataContainer(*container);
    if (cell)
        cell->setDataContainer(container);
    return cell;
}

double MapSearchView::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    auto container = mDataSource->objectForIndexPath(indexPath);
    return container ? container->cellHeight() : 0;
}

double MapSearchView::heightForHeaderInSection(ui::TableView&, int section)
{
    // A missing title and an empty one both give height 0, in step with viewForHeaderInSection,
    // which returns no view for them.
    return mDataSource->titleForSection(section).value_or("").empty() ? 0 : SectionHeaderHeight;
}

std::shared_ptr<ui::View> MapSearchView::viewForHeaderInSection(ui::TableView&, int section)
{
    const std::string title = mDataSource->titleForSection(section).value_or("");
    if (title.empty())
        return nullptr;
    auto header = MapSearchSectionHeaderView::loadFromNib();
    if (header && header->sectionTitle)
        header->sectionTitle->setText(title);
    return header;
}

double MapSearchView::heightForFooterInSection(ui::TableView&, int section)
{
    // The footer stands in for the rows of an empty section: 48 points without rows, 0 with them.
    // viewForFooterInSection makes the same test, and the two have to agree.
    return mDataSource->rowsInSection(section) == 0 ? SectionFooterHeight : 0;
}

std::shared_ptr<ui::View> MapSearchView::viewForFooterInSection(ui::TableView&, int section)
{
    if (mDataSource->rowsInSection(section) != 0)
        return nullptr;
    auto footer = MapSearchNoResultView::loadFromNib();
    // Browse lists without rows are still being filled; an empty search found nothing.
    if (footer)
        footer->setDataLoadingState(mDataSource->searchString.empty());
    return footer;
}

void MapSearchView::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    auto container = mDataSource->objectForIndexPath(indexPath);
    if (!container)
        return;
    // A group row is toggled in place, and the method ends before the delegate is reached.
    if (container->canBeExpanded()) {
        container->tapForExpand();
        // Reloading this one row brings its icon in line with the new open state.
        table.reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::Automatic);
        // Lays out the new heights of the group's rows.
        table.beginUpdates();
        table.endUpdates();
        return;
    }
    const auto& sections = mDataSource->arrayOfSectionDescriptions();
    // Search results can come from both areas, so the row's area is taken from its section. The
    // panel's own area serves when the section is out of range or of another type.
    int mapType = mMapType;
    if (indexPath.section >= 0 && std::size_t(indexPath.section) < sections.size())
        if (auto section = std::dynamic_pointer_cast<MapSearchSectionDescriptionObject>(sections[std::size_t(indexPath.section)]))
            mapType = section->mapType;
    // The container hears of the tap before the delegate is checked, so this happens with no
    // delegate set too.
    const std::vector<std::int64_t> ids = container->tapForSelect();
    if (!mDelegate)
        return;
    if (container->isGate)
        mDelegate->searchViewDidSelectListOfGates(ids, mapType);
    else
        mDelegate->searchViewDidSelecteListOfPOI(ids, mapType);
}

void MapSearchView::scrollViewWillBeginDragging(ui::ScrollView&)
{
    searchBarGivesUpKeyboard();
}

// --- Search field ---

void MapSearchView::setClearButtonHidden(bool hidden)
{
    // The clear button is the field's right view; without one there is nothing to switch.
    if (searchField && searchField->rightView())
        searchField->rightView()->setHidden(hidden);
}

void MapSearchView::textFieldDidBeginEditing(ui::TextField*)
{
    setClearButtonHidden(false);
}

bool MapSearchView::textFieldShouldClear(ui::TextField* textField)
{
    // Holds the panel for the whole method, since giving up the keyboard and refreshing can run
    // other code that might release it.
    auto keepAlive = sharedView();
    textField->resignFirstResponder();
    setClearButtonHidden(true);
    // The table is reloaded before its frame starts moving: setting its offset would stop the move.
    refreshData();
    showTabBarAnimated(true);
    return true;
}

bool MapSearchView::textFieldShouldReturn(ui::TextField* textField)
{
    auto keepAlive = sharedView();
    textField->resignFirstResponder();
    setClearButtonHidden(true);
    // Taken before the refresh, so the tests and the notification below all use the text as
    // submitted.
    const std::string text = textField->text();
    refreshData(); // before the table's frame starts moving, as in the clear handling
    if (!text.empty()) {
        setClearButtonHidden(false);
        hideTabBarAnimated(true);
    } else {
        // An empty submission goes back to browsing: the tabs return and the clear button stays
        // hidden.
        showTabBarAnimated(true);
    }
    if (!text.empty())
        postSearchFinished(text);
    return true;
}

void MapSearchView::postSearchFinished(const std::string& text)
{
    // HIT is worked out from the data source's count at the moment of posting, which is why the
    // caller refreshes first.
    foundation::NotificationCenter::defaultCenter().post(
        kQXAMapSearchBarDidFinishSearching, nullptr,
        foundation::Dictionary{{"SEARCH_TERM", text}, {"HIT", mDataSource->dataCount() > 0}});
}

// --- System search bar: only its keyboard and results-list button ---

void MapSearchView::searchBarGivesUpKeyboard()
{
    if (!searchBar)
        return;
    // Resigning can end the editing and lead back here through searchBarTextDidEndEditing; by then
    // the field has given up the keyboard, so the second pass goes no deeper.
    searchBar->searchField()->resignFirstResponder();
    searchBar->setShowsSearchResultsButton(false);
}

void MapSearchView::searchBarTextDidBeginEditing(ui::SearchBar* bar)
{
    // Shown for as long as the bar is being edited; a tap on it puts the keyboard away.
    bar->setShowsSearchResultsButton(true);
}

void MapSearchView::searchBarTextDidEndEditing(ui::SearchBar*)
{
    searchBarGivesUpKeyboard();
}

void MapSearchView::searchBarSearchButtonClicked(ui::SearchBar*)
{
    searchBarGivesUpKeyboard();
}

void MapSearchView::searchBarCancelButtonClicked(ui::SearchBar* bar)
{
    // The results button is left to searchBarTextDidEndEditing, which follows once the field stops
    // editing.
    bar->searchField()->resignFirstResponder();
}

void MapSearchView::searchBarResultsListButtonClicked(ui::SearchBar*)
{
    searchBarGivesUpKeyboard();
}
