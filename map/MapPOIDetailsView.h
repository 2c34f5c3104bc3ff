#pragma once
// The content of the place details screen: in a scroll view, the shop's product pictures (a table
// that sizes each row to its picture), its opening hours with the telephone line and a call
// button, and its name and description as formatted text in the safe web view, whose links open
// in the browser. Without details it shows a spinner, or a short text once they cannot come.
// Main thread only; made from its interface file "MapPOIDetailsView" (loadFromNib), owned by the
// details screen's view. It is the data source and delegate of its tables, the delegate of its web
// view and the sizing delegate of its picture cells, and clears those links when it goes away.

#include "map/MapPOIInfo.h"
#include "map/MapPOIItem.h"
#include "map/MapSizableCellDelegate.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MapPOIDetailsView : public ui::View,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public web::WebViewDelegate,
                          public MapSizableCellDelegate {
public:
    static constexpr const char* NibName = "MapPOIDetailsView";
    // A picture row's height until its picture has come.
    static constexpr float DefaultImageRowHeight = 160;
    static constexpr double HoursRowHeight = 14;
    static constexpr double PhoneDividerWidth = 1.5;
    // Where the hours and the call button begin in the text column.
    static constexpr double TextColumnTop = 12;

    static std::shared_ptr<MapPOIDetailsView> loadFromNib(ui::Responder* owner = nullptr);

    // After the interface file: nothing remembered, the web view not scrolling by itself, the
    // divider beside the call button 1.5 points wide; links to the tables and the web view.
    void awakeFromNib();

    // Without details: the content hidden behind the spinning indicator. With details: the
    // telephone area only for a number the system can call, then reloadData.
    void loadWithPoiItem(MapPOIItemRef poiItem, MapPOIInfoRef andPOIDetail);
    // The spinner stops on a short text: the details will not come.
    void showNoDetails();
    // Reloads the picture and hours tables and loads the formatted text into the web view.
    void reloadData();
    // The document of the formatted text: the name (escaped) as its title paragraph, then the
    // description, which is HTML and goes in as it is.
    static std::string descriptionHTMLBody(std::string_view name, std::string_view description);
    // "tel://" and the number with its spaces removed.
    static std::string phoneURL(std::string_view phone);
    // Calls the shop when the system can.
    void phoneButtonTap(ui::Button* sender);

    const MapPOIInfoRef& poiDetails() const { return mPoiDetails; }
    const MapPOIItemRef& poiItem() const { return mPoiItem; }
    const std::map<std::string, float>& imageSizes() const { return mImageSizes; }
    const std::map<std::string, std::shared_ptr<ui::Image>>& images() const { return mImages; }

    // The pictures at the left (the whole width goes to the text without any), the hours with the
    // call button at the right top of the text column, the text below them.
    void layoutSubviews() override;

    // --- Tables ---
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    // --- Picture rows ---
    void cell(MapPOIDetailsImageCellView& cell, float didChangeHeight) override;

    // --- Web view ---
    // Nothing replaces the page: a tapped http or https link opens in the browser instead.
    bool shouldStartLoadWithRequest(web::WebView& webView, const foundation::URLRequest& request,
                                    web::NavigationType navigationType) override;
    // The web view as tall as its text, and the scroll view's content down to its end.
    void webViewDidFinishLoad(web::WebView& webView) override;

    // Outlets, set by the interface file.
    std::shared_ptr<ui::View> mainView;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator;
    std::shared_ptr<ui::Label> noDetailsLabel;
    std::shared_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<ui::TableView> imagesTableView;
    std::shared_ptr<ui::TableView> workingHoursTableView;
    std::shared_ptr<web::WebView> webView;
    std::shared_ptr<ui::View> phoneAreaView;
    std::shared_ptr<ui::View> phoneDividerView;
    std::shared_ptr<ui::Button> phoneButton;

private:
    std::shared_ptr<ui::TableViewCell> imageCell(ui::TableView& tableView, ui::IndexPath indexPath);
    std::shared_ptr<ui::TableViewCell> hoursCell(ui::TableView& tableView, ui::IndexPath indexPath);
    // The hours table as tall as its rows, the web view below it as tall as its text.
    void layoutTextColumn();

    MapPOIInfoRef mPoiDetails;
    MapPOIItemRef mPoiItem;
    std::map<std::string, float> mImageSizes;
    std::map<std::string, std::shared_ptr<ui::Image>> mImages;
    // The tables, the web view and every picture cell made for them.
    std::vector<foundation::ScopedDelegation> mViewDelegations;
};
