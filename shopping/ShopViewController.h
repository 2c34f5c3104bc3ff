#pragma once
// The phone screen of the airport's shops or of its restaurants, a child screen of the home screen:
// three area tabs over the stored records of one area, category icons, a row opening the shop's
// page (a duty-free shop opens the duty-free catalogue) and, for shops, the customs allowances. It
// lists what the store holds at once and refreshes it with its own shop-list request. Main thread
// only; make it with std::make_shared. Leaving the screen (or covering it with a page) cancels the
// request.

#include "core/MenuItemViewController.h"
#include "platform/ui/ImageView.h"
#include "shopping/ShopListScreen.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ShopViewController : public MenuItemViewController, public ShopListScreen {
public:
    static constexpr const char* CellIdentifier = "ShopCell";
    static constexpr double RowHeight = 60;

    // `nibName` "ShopView"; `isShop` true for the shops, false for the restaurants.
    ShopViewController(std::string nibName, bool isShop);
    ~ShopViewController() override;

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

    // A failed transfer is logged too.
    void loginFailedShopRequest(ShopRequest* request) override;

    // One shop a row.
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    const std::map<std::string, std::string, std::less<>>& ShopCategory() const;
    TaggedButton* tab(int tag) const override;

    // Outlets of the phone screen alone, set by the interface file.
    std::shared_ptr<ui::ImageView> rightDevidor;
    std::shared_ptr<ui::View> segmentButtonsContainerView;

private:
    void setTexts();
    void openRow(int row);
};

// The builders of the interface files "ShopView" and "ShopCell".
void registerShopViewNib();
void registerShopCellNib();
