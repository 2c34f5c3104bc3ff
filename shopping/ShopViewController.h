#pragma once
// The phone screen of the airport's shops or of its restaurants, a child screen of the home screen:
// three area tabs over the stored records of one area, category icons, a row opening the shop's
// page (a duty-free shop opens the duty-free catalogue) and, for shops, the customs allowances. It
// lists what the store holds at once and refreshes it with its own shop-list request. Main thread
// only; make it with std::make_shared. Leaving the screen (or covering it with a page) cancels the
// request.

#include "core/MenuItemViewController.h"
#include "core/Shop.h"
#include "core/TaggedButton.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shopping/ShopListModel.h"
#include "shopping/ShopRequestDelegate.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ShopViewController : public MenuItemViewController,
                           public ShopRequestDelegate,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate {
public:
    static constexpr const char* CellIdentifier = "ShopCell";
    static constexpr double RowHeight = 60;

    // `nibName` "ShopView"; `isShop` true for the shops, false for the restaurants.
    ShopViewController(std::string nibName, bool isShop);
    ~ShopViewController() override;

    bool isShop() const { return mIsShop; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Lets go of the outlets (the view is being dropped).
    void viewDidUnload();
    // Back to the home screen, or out of a modal presentation.
    void dismissController() override;

    // Actions.
    void tabsClick(TaggedButton& tab);
    void quotasClick();
    void showInfoClick(TaggedButton& button);
    void showDutyFree(unsigned shopId);
    void showShop(unsigned shopId);

    // ShopRequestDelegate.
    void shopRequest(ShopRequest* request, bool success) override;
    void loginFailedShopRequest(ShopRequest* request) override;

    // Table of one section.
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    const std::vector<ShopRef>& data() const { return m_data; }
    void setData(std::vector<ShopRef> data) { m_data = std::move(data); }
    const std::map<std::string, std::string, std::less<>>& ShopCategory() const;
    const ShopRequestRef& mRequest() const { return m_model.request(); }
    const ShopListModel& model() const { return m_model; }
    // The area tab with the tag (2, 3, 4), or nullptr.
    TaggedButton* tab(int tag) const;

    // Outlets, set by the interface file.
    std::shared_ptr<ui::TableView> mTable;
    std::shared_ptr<ui::Button> mQuotasButton;
    std::shared_ptr<ui::ImageView> rightDevidor;
    std::shared_ptr<ui::Label> mNoInternet;
    std::shared_ptr<ui::ActivityIndicatorView> mLoading;
    std::shared_ptr<ui::View> segmentButtonsContainerView;

private:
    void setTexts();
    // The selected tab's marker, 1 when none is selected.
    int selectedMarker() const;
    void reloadSelectedArea();
    void openRow(int row);

    bool mIsShop;
    std::vector<ShopRef> m_data;
    ShopListModel m_model;
};

// The builders of the interface files "ShopView" and "ShopCell".
void registerShopViewNib();
void registerShopCellNib();
