#pragma once
// The tablet's panel of one shop or restaurant, laid over the shop screen: name, logo, product
// pictures, description (in the safe web view), location map, opening hours and the phone text.
// It fades in when made and, closed, lets go of its pictures, fades out and leaves its superview.
// Main thread only; made from the interface file "iPadShopDetailView" (loadFromNib) and owned by
// the view it lies on.

#include "core/CustomPopOverView.h"
#include "core/Image.h"
#include "core/ImageLoaderManager.h"
#include "core/ImageLoaderManagerDelegate.h"
#include "core/Openhour_Shop.h"
#include "core/Shop.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"

#include <memory>
#include <vector>

class iPadShopDetailView : public CustomPopOverView,
                           public ImageLoaderManagerDelegate,
                           public web::WebViewDelegate,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate {
public:
    static constexpr const char* NibName = "iPadShopDetailView";
    static constexpr const char* CellIdentifier = "iPadShopDetailCell";
    static constexpr double FadeDuration = 0.4;
    static constexpr double HoursRowHeight = 21;
    static constexpr double HoursBand = 149;
    // The width the logo and the map are centred in.
    static constexpr double CentringWidth = 636;
    static constexpr double PictureAspect = 1.47;
    static constexpr double Gap = 10;
    static constexpr double BottomMargin = 5;

    static std::shared_ptr<iPadShopDetailView> loadFromNib(ui::Responder* owner = nullptr);

    explicit iPadShopDetailView(ui::Rect frame = {});
    ~iPadShopDetailView() override;

    // After the interface file: links to the table and web view, then a fade in.
    void awakeFromNib();
    // Reads the shop from the store and fills the panel (none: an empty panel).
    void setShopId(int shopId);
    // Once: lets go of the pictures, fades out, then leaves the superview.
    void closeClick();

    void showImage() override;

    bool shouldStartLoadWithRequest(web::WebView& webView, const foundation::URLRequest& request,
                                    web::NavigationType navigationType) override;
    void webViewDidFinishLoad(web::WebView& webView) override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    const ShopRef& mShop() const { return m_shop; }
    const std::vector<Openhour_ShopRef>& mOpenhours() const { return m_openhours; }
    const std::shared_ptr<ImageLoaderManager>& mManager() const { return m_manager; }

    // Outlets, set by the interface file.
    std::shared_ptr<ui::Label> mTitle;
    std::shared_ptr<ui::ScrollView> mContent;
    std::shared_ptr<Image> mLogo;
    std::shared_ptr<ui::ScrollView> mPhotos;
    std::shared_ptr<web::WebView> mDescr;
    std::shared_ptr<Image> mMap;
    std::shared_ptr<ui::TableView> mTable;
    std::shared_ptr<ui::Label> mPhone;

private:
    void loadPictures();
    void loadDescription();

    ShopRef m_shop;
    std::vector<Openhour_ShopRef> m_openhours;
    std::shared_ptr<ImageLoaderManager> m_manager;
    bool m_closed = false;
};

// The builders of the interface files "iPadShopDetailView" and "iPadShopDetailCell".
void registeriPadShopDetailViewNib();
void registeriPadShopDetailCellNib();
