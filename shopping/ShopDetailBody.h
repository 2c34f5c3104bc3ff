#pragma once
// What the phone's shop page and the tablet's shop panel both are: the outlets of one shop's
// details, its record, opening hours and picture loads, the description's web view rules and the
// opening hours table. Main thread only; a base of the page or panel, and lives as long as it.

#include "core/Image.h"
#include "core/ImageLoaderManager.h"
#include "core/ImageLoaderManagerDelegate.h"
#include "core/Openhour_Shop.h"
#include "core/Shop.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ShopDetailBody : public ImageLoaderManagerDelegate,
                       public web::WebViewDelegate,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate {
public:
    ~ShopDetailBody() override;

    const ShopRef& mShop() const { return m_shop; }
    const std::vector<Openhour_ShopRef>& mOpenhours() const { return m_openhours; }
    const std::shared_ptr<ImageLoaderManager>& mManager() const { return m_manager; }

    // --- Description ---
    // Only the description itself loads here; a tapped web link opens in the browser.
    bool shouldStartLoadWithRequest(web::WebView& webView, const foundation::URLRequest& request,
                                    web::NavigationType navigationType) override;
    // The view takes the description's height and everything is laid out again.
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

protected:
    // Hours rows of `hoursRowHeight` centred in a band of `hoursBand` under the content; reused
    // hours cells go by `cellIdentifier`.
    ShopDetailBody(double hoursRowHeight, double hoursBand, const char* cellIdentifier);

    // A new, empty hours cell (the interface file of the page or panel).
    virtual std::shared_ptr<ui::TableViewCell> makeHoursCell() = 0;

    // The name, the sorted opening hours and their table's place, for m_shop.
    void showNameAndHours();
    // Drops the loads under way and starts a fresh picture manager reporting here.
    void restartPictureLoads();
    // A single picture (logo or map) from the site, or no height without a path.
    void loadSinglePicture(const std::shared_ptr<Image>& view, const std::string& path, bool withBound);
    // The product pictures of m_shop, `w` by `h` one below the other in mPhotos; how many.
    std::size_t addProductPictures(double w, double h);
    void loadDescription();
    // Stretches each product picture to `width`, its own picture too (drawn in `innerMode` where
    // given); the tallest height.
    double stretchPictures(double width, std::optional<ui::ContentMode> innerMode = std::nullopt);

    ShopRef m_shop;
    std::vector<Openhour_ShopRef> m_openhours;
    std::shared_ptr<ImageLoaderManager> m_manager;

private:
    double m_hoursRowHeight;
    double m_hoursBand;
    const char* m_cellIdentifier;

public:
    // The description's and the hours table's references to the page, set as it is built; last,
    // so they let go before any other member.
    foundation::ScopedDelegation descriptionDelegation;
    foundation::ScopedDelegation tableDelegation;
};
