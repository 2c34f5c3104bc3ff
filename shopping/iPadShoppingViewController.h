#pragma once
// The tablet's content screen of the airport's shops or of its restaurants: three area tabs over a
// list of two shops per row, a shop's detail as a panel over the screen, the duty-free catalogue
// for the duty-free shop and, for shops, the customs allowances as a panel in place of the list.
// Every appearance asks for the list again and restores the tab or the allowances panel it left.
// Main thread only; the tablet container makes two (shops and restaurants) and keeps them for the
// run. Leaving cancels the request.

#include "core/iPadTabViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ScopedDelegation.h"
#include "shopping/QuotasTableViewDataSource.h"
#include "shopping/ShopListScreen.h"
#include "shopping/iPadShopButtonDelegate.h"

#include <memory>
#include <string>
#include <vector>

class iPadShoppingViewController : public iPadTabViewController,
                                   public iPadShopButtonDelegate,
                                   public ShopListScreen {
public:
    static constexpr const char* CellIdentifier = "iPadShoppingCellView";
    static constexpr double RowHeight = 110;
    // Tags of the list container, its title and the name of the area shown.
    static constexpr int ListContainerTag = 6, ListTitleTag = 10, AreaNameTag = 11;

    // Interface file "iPadShoppingView"; isShop true for the shops, false for the restaurants.
    iPadShoppingViewController(std::string nibName, bool isShop);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Lets go of the outlets (the view is being dropped).
    void viewDidUnload();

    // Actions.
    void tabsClick(TaggedButton& tab);
    void quotasClick();
    void websiteClick();
    // "showQuotasView": the duty-free catalogue closed itself to show the allowances (shops only).
    void showQuotasView();

    // iPadShopButtonDelegate.
    void openShopDetails(const ShopRef& shop) override;
    void openDutyFree() override;

    // Two shops a row; a row itself is not selectable.
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    TaggedButton* tab(int tag) const override;
    QuotasTableViewDataSource& quotasTableViewDataSource() { return m_quotasTableViewDataSource; }

    // Outlets of the tablet screen alone, set by the interface file.
    std::shared_ptr<ui::View> mQuotasView;
    std::shared_ptr<ui::TableView> quotasTableView;
    std::shared_ptr<ui::Label> quotasTitleLabel;
    std::shared_ptr<ui::Button> mDutyFreeButton;
    std::shared_ptr<ui::View> mViewTabs;
    std::shared_ptr<ui::View> mTableHeaderShop;
    std::shared_ptr<ui::View> mTableHeaderDomestic;

private:
    void setTexts();
    void showAreaName(const std::string& caption);

    QuotasTableViewDataSource m_quotasTableViewDataSource;
    foundation::ObserverTokenRef m_quotasObserver;

public:
    // Set by the interface file; last, so it lets go before any other member.
    foundation::ScopedDelegation quotasTableDelegation;
};

// The builders of the interface files "iPadShoppingView" and "iPadShoppingCellView".
void registeriPadShoppingViewNib();
void registeriPadShoppingCellViewNib();
