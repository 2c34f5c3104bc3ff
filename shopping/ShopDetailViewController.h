#pragma once
// The phone page of one shop or restaurant: its name, logo, product pictures one below the other,
// description (in the safe web view), location map, opening hours and a button that calls it. The
// record is read once, when the page is made; pictures come from the operator's web site and each
// arrival lays the page out again. Main thread only; make it with std::make_shared. The page
// cancels its picture loads when it leaves the screen and lets go of them when it goes away.

#include "core/BaseViewController.h"
#include "core/Image.h"
#include "core/ImageLoaderManager.h"
#include "core/ImageLoaderManagerDelegate.h"
#include "core/Openhour_Shop.h"
#include "core/Shop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

class ShopDetailViewController : public BaseViewController,
                                 public ImageLoaderManagerDelegate,
                                 public web::WebViewDelegate,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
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
    ~ShopDetailViewController() override;

    void setMIsShop(bool isShop) { m_isShop = isShop; }
    bool mIsShop() const { return m_isShop; }
    const ShopRef& mShop() const { return m_shop; }
    void setMShop(ShopRef shop) { m_shop = std::move(shop); }
    const std::vector<Openhour_ShopRef>& mOpenhours() const { return m_openhours; }
    const std::shared_ptr<ImageLoaderManager>& mManager() const { return m_manager; }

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

    // --- Description ---
    // Only the description itself loads here; a tapped web link opens in the browser.
    bool shouldStartLoadWithRequest(web::WebView& webView, const foundation::URLRequest& request,
                                    web::NavigationType navigationType) override;
    void webViewDidFinishLoad(web::WebView& webView) override;

    // --- Opening hours ---
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    // Outlets, set by the interface file.
    std::shared_ptr<ui::Label> mTitle;
    std::shared_ptr<ui::ScrollView> mContent;
    std::shared_ptr<Image> mLogo;
    std::shared_ptr<ui::ScrollView> mPhotos;
    std::shared_ptr<web::WebView> mDescr;
    std::shared_ptr<Image> mMap;
    std::shared_ptr<ui::TableView> mTable;
    std::shared_ptr<ui::Button> mPhone;

private:
    void loadPictures();
    void loadDescription();
    void showPhone();

    ShopRef m_shop;
    bool m_isShop = false;
    std::vector<Openhour_ShopRef> m_openhours;
    std::shared_ptr<ImageLoaderManager> m_manager;
};

// The builders of the interface files "ShopDetailView" and "DetailsViewCell".
void registerShopDetailViewNib();
void registerDetailsViewCellNib();
