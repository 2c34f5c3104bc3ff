#pragma once
// The phone page of one shop or restaurant: its name, logo, product pictures one below the other,
// description (in the safe web view), location map, opening hours and a button that calls it. The
// record is read once, when the page is made; pictures come from the operator's web site and each
// arrival lays the page out again. Main thread only; make it with std::make_shared. The page
// cancels its picture loads when it leaves the screen and lets go of them when it goes away.

#include "core/BaseViewController.h"
#include "platform/ui/Button.h"
#include "shopping/ShopDetailBody.h"

#include <memory>
#include <string>

class ShopDetailViewController : public BaseViewController, public ShopDetailBody {
public:
    static constexpr double HoursRowHeight = 14;
    // The band under the scrolled content in which the hours rows are centred.
    static constexpr double HoursBand = 73;
    // Product pictures are as high as the screen's width divided by this.
    static constexpr double PictureAspect = 1.5;
    static constexpr double Gap = 10;
    static constexpr const char* CellIdentifier = "DetailsCell";

    // nibName "ShopDetailView"; the shop is read from the store at once (none: an empty page).
    ShopDetailViewController(std::string nibName, int shopId);

    void setMIsShop(bool isShop) { m_isShop = isShop; }
    bool mIsShop() const { return m_isShop; }
    void setMShop(ShopRef shop) { m_shop = std::move(shop); }

    void viewDidLoad() override;
    // Logs the page's usage event each time it comes on screen.
    void viewWillAppear(bool animated) override;
    // Stops every picture load.
    void viewWillDisappear(bool animated) override;
    // Lets go of the outlets (the view is being dropped).
    void viewDidUnload();

    void closeClick();
    // Dials the number the button shows.
    void phoneClick();

    // After each picture: logo, pictures, description and map again, one below the other.
    void showImage() override;

    // Outlet, set by the interface file.
    std::shared_ptr<ui::Button> mPhone;

protected:
    std::shared_ptr<ui::TableViewCell> makeHoursCell() override;

private:
    void loadPictures();
    void showPhone();

    bool m_isShop = false;
};

// The builders of the interface files "ShopDetailView" and "DetailsViewCell".
void registerShopDetailViewNib();
void registerDetailsViewCellNib();
