#pragma once
// The map's search panel, laid over the whole map: a dimmed backdrop and, sliding in from the
// left, a side bar with the search field, the places and gates tabs and a table. With no search
// text the table browses the chosen tab's list of the area on screen; a submitted text hides the
// tabs and lists the matches of both areas. A chosen row goes to the delegate with its place ids
// and area; a group row opens or closes in place.
// Main thread only. Made from its interface file "MapSearchView" (loadFromNib) and kept by the map
// screen; it owns its data source and is the delegate of its table, field and search bar.

#include "map/MapDataManager.h"
#include "map/MapSearchBar.h"
#include "map/MapSearchDataSource.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"

#include <memory>

class MapSearchViewDelegate;

// Posted after a non-empty text was submitted, with no sender and the user information
// "SEARCH_TERM" (the text) and "HIT" (true when the results hold a row).
static constexpr const char* kQXAMapSearchBarDidFinishSearching = "kQXAMapSearchBarDidFinishSearching";

class MapSearchView : public ui::View,
                      public ui::TableViewDataSource,
                      public ui::TableViewDelegate,
                      public ui::TextFieldDelegate,
                      public ui::SearchBarDelegate {
public:
    static constexpr const char* NibName = "MapSearchView";
    static constexpr double AnimationDuration = 0.3;
    static constexpr double TabBarHeight = 46;
    static constexpr double SectionHeaderHeight = 48;
    static constexpr double SectionFooterHeight = 48;

    // Loaded over the shared map store.
    static std::shared_ptr<MapSearchView> loadFromNib(ui::Responder* owner = nullptr);
    // Loaded over the given store (tests); the store outlives the panel.
    static std::shared_ptr<MapSearchView> loadFromNib(ui::Responder* owner, MapDataManager& dataManager);

    // Not owned; whoever sets it clears it before going away.
    MapSearchViewDelegate* delegate() const { return mDelegate; }
    void setDelegate(MapSearchViewDelegate* delegate) { mDelegate = delegate; }
    // The area on screen, set before the panel is shown; read by the next refresh.
    void setMapType(int mapType) { mMapType = mapType; }
    int mapType() const { return mMapType; }
    bool isShowed() const { return mIsShowed; }

    // In: the backdrop shows and the side bar is at x 0 (after a refresh if one is due).
    void show();
    // Out: the backdrop is clear, the side bar off screen at the left; the search bar's keyboard goes.
    void hide();
    // Animated, these take 0.3 s; an animated hide tells the delegate when it has ended.
    void showAnimated(bool animated);
    void hideAnimated(bool animated);

    bool isTabBarHidden() const { return mTabBarHidden; }
    void showTabBar();
    void hideTabBar();
    // Each acts only when the tab bar is in the other state.
    void showTabBarAnimated(bool animated);
    void hideTabBarAnimated(bool animated);

    // The lists are rebuilt at the next show (the store or the area changed).
    void setNeedsToUpdate();
    bool needsToUpdate() const { return mNeedsToUpdate; }
    // Reloads the table from the data source for the area, text and tab; forced, the cached lists
    // are rebuilt. The list shown comes back at the scroll position it was left at.
    void refreshDataForced(bool forced);
    void refreshData() { refreshDataForced(false); }

    // The tabs' action: another tab is selected and its list shown.
    void areaButtonTap(ui::Button* sender);
    // The backdrop's tap: the panel closes, animated.
    void tapOnDimHandler();

    // The picture stretched between its halves: caps of half its width left and right, none at
    // the top and all but its last row at the bottom.
    static std::shared_ptr<ui::Image> sizableImageHorizontlly(const std::shared_ptr<ui::Image>& image);

    MapSearchDataSource& dataSource() { return *mDataSource; }

    // Outlets, set by the interface file.
    std::shared_ptr<ui::View> dimView;
    std::shared_ptr<ui::View> sideBar;
    std::shared_ptr<ui::View> tabView;
    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<MapSearchBar> searchField;
    std::shared_ptr<ui::SearchBar> searchBar;
    std::shared_ptr<ui::Button> tabPlacesButton;
    std::shared_ptr<ui::Button> tabGatesButton;

    // --- Table ---
    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForHeaderInSection(ui::TableView& tableView, int section) override;
    double heightForFooterInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

    // --- Search field ---
    void textFieldDidBeginEditing(ui::TextField* textField) override;
    bool textFieldShouldClear(ui::TextField* textField) override;
    bool textFieldShouldReturn(ui::TextField* textField) override;

    // --- System search bar ---
    void searchBarTextDidBeginEditing(ui::SearchBar* searchBar) override;
    void searchBarTextDidEndEditing(ui::SearchBar* searchBar) override;
    void searchBarSearchButtonClicked(ui::SearchBar* searchBar) override;
    void searchBarCancelButtonClicked(ui::SearchBar* searchBar) override;
    void searchBarResultsListButtonClicked(ui::SearchBar* searchBar) override;

private:
    // The steps of loading from the interface file.
    void awakeFromNib(MapDataManager& dataManager);
    void configureSearchBar();
    void configureTabs();
    void configureSearchField();
    void searchBarGivesUpKeyboard();
    void setClearButtonHidden(bool hidden);
    void layoutTabBar(double tabHeight);
    void postSearchFinished(const std::string& text);

    MapSearchViewDelegate* mDelegate = nullptr;
    int mMapType = 0;
    bool mIsShowed = false;
    bool mTabBarHidden = false;
    bool mNeedsToUpdate = true;
    std::unique_ptr<MapSearchDataSource> mDataSource;
    foundation::ObserverTokenRef mTextChangeObserver;
    foundation::ScopedDelegation mTableDelegation;
    foundation::ScopedDelegation mSearchBarDelegation;
    foundation::ScopedDelegation mSearchFieldDelegation;
};
