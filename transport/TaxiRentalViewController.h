#pragma once
// The phone's taxi and car-rental screen: two lists of firms side by side in a horizontal pager
// under a two-item tab bar, each with a notice above it; a row's call button dials the firm. The
// tab follows the pager, and a tab tap moves the pager without the tab following the animation.
// Main thread only; made with std::make_shared once per opening from the home screen. Its
// interface file carries the class's name.

#include "core/MenuItemViewController.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "transport/TaxiRentalCellDelegate.h"

#include <memory>
#include <vector>

class TaxiRentalViewController : public MenuItemViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ui::TabBarDelegate,
                                 public TaxiRentalCellDelegate {
public:
    static constexpr const char* TaxiCellID = "TaxiCellID";
    static constexpr const char* RentalCellID = "RentalCellID";
    static constexpr double RowHeight = 55;
    // Below each notice's label, inside its top view.
    static constexpr double HeaderPadding = 35;

    TaxiRentalViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Titles and untinted pictures of the two items; the taxi item selected.
    void customizeTabBar();
    // The pager twice the screen wide, the two tables built in it.
    void setupScrollView();
    // Each notice's view as tall as its label needs, set again as its table's header.
    void updateHeaders();
    // A clear view holding a grey line, 16 points in from both sides.
    std::shared_ptr<ui::View> footerView();
    // Selects the item tagged with the page; none changes when no item carries it.
    void setTabPage(int page);

    // Dials the row's stored number (the cell's identifier picks the list, its tag the row).
    void taxiRentalCell(TaxiRentalCell& cell, ui::Button& phoneButtonPressed) override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    // A tab tap moves the pager to that page, and the animated scroll leaves the tab alone.
    void didSelectItem(ui::TabBar& tabBar, ui::TabBarItem& item) override;
    // The pager's tab follows it at half a page, unless a tab tap moves it.
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;

    // The text a row shows for a stored number: "+47 " in front when it lacks "+47".
    static std::string shownPhone(const std::string& phone);

    // Outlets.
    std::shared_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<ui::TabBar> tabBar;
    std::shared_ptr<ui::View> taxiTableTopView;
    std::shared_ptr<ui::Label> taxiTableTopLabel;
    std::shared_ptr<ui::View> rentalTableTopView;
    std::shared_ptr<ui::Label> rentalTableTopLabel;

    // Built in code before the screen first shows.
    std::shared_ptr<ui::TableView> taxiTableView;
    std::shared_ptr<ui::TableView> rentalTableView;

    // Rows: dictionaries of "type", "title" and "phone".
    foundation::Array taxiArray;
    foundation::Array rentalArray;

    // Set while a tab tap moves the pager.
    bool isPageControlUsed = false;

private:
    std::shared_ptr<ui::TableView> makeTable(const std::shared_ptr<ui::View>& topView, const char* identifier);
    const foundation::Array& rows(const ui::TableView& tableView) const;
    static void installHeader(ui::TableView& table, const std::shared_ptr<ui::View>& topView,
                              const std::shared_ptr<ui::Label>& label);

    bool m_scrollViewSetUp = false;

public:
    // The views' references to the screen, set by the interface file and as the tables are made;
    // last, so they let go before any other member.
    std::vector<foundation::ScopedDelegation> delegations;
};

// The builder of the interface file "TaxiRentalViewController" (see TaxiRentalViewControllerNib.cpp).
void registerTaxiRentalViewControllerNib();
