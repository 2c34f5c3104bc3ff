/*
 * Fills a place's details screen from one MapPOIInfo and lays it out. loadWithPoiItem keeps the
 * details, settles whether the call area shows, and runs reloadData, which reloads the tables that
 * take their rows from this view and hands the web view its document. Two sizes come later than
 * the data: a picture's height arrives through cell when its download ends, the text's through
 * webViewDidFinishLoad. awakeFromNib must run before any of this, because it makes the view the
 * delegate of its tables and web view. The row methods rely on numberOfRowsInSection answering 0
 * while there are no details.
 */
#include "map/MapPOIDetailsView.h"

#include "core/EmbeddedHTMLNavigation.h"
#include "map/MapBundle.h"
#include "map/MapPOIDetailsImageCellView.h"
#include "map/MapPOIHoursCellView.h"
#include "platform/foundation/MarkupEscape.h"
#include "platform/ui/Application.h"
#include "platform/ui/Nib.h"

#include <algorithm>

void registerMapPOIDetailsViewNib();

namespace {

bool canCall(const std::string& url)
{
    return ui::Application::shared().canOpenURL(url);
}

} // namespace

std::shared_ptr<MapPOIDetailsView> MapPOIDetailsView::loadFromNib(ui::Responder* owner)
{
    registerMapPOIDetailsViewNib();
    // Null when the first object of the interface file is of another type; the caller then gets
    // that null.
    auto view = std::dynamic_pointer_cast<MapPOIDetailsView>(ui::Nib::loadFirst(NibName, owner));
    if (view)
        view->awakeFromNib();
    return view;
}

void MapPOIDetailsView::awakeFromNib()
{
    mImageSizes.clear();
    mImages.clear();
    // Old links are dropped before new ones are made, so a second call does not leave two links to
    // one table.
    mViewDelegations.clear();
    for (const auto& table : {imagesTableView, workingHoursTableView}) {
        if (table)
            mViewDelegations.emplace_back(table, this, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
    }
    if (webView) {
        mViewDelegations.emplace_back(webView, this, &web::WebView::setDelegate);
        // The web view is made as tall as its text, so the surrounding scroll view does the
        // scrolling.
        webView->scrollView().setScrollEnabled(false);
    }
    if (phoneDividerView) {
        ui::Rect frame = phoneDividerView->frame();
        frame.size.width = PhoneDividerWidth;
        phoneDividerView->setFrame(frame);
    }
}

void MapPOIDetailsView::loadWithPoiItem(MapPOIItemRef poiItem, MapPOIInfoRef andPOIDetail)
{
    // Returns before anything is stored: details and place item from an earlier call are kept,
    // only hidden.
    if (!andPOIDetail) {
        if (mainView)
            mainView->setHidden(true);
        if (noDetailsLabel)
            noDetailsLabel->setHidden(true);
        if (activityIndicator)
            activityIndicator->startAnimating();
        return;
    }
    mPoiDetails = std::move(andPOIDetail);
    mPoiItem = std::move(poiItem);
    if (mainView)
        mainView->setHidden(false);
    if (noDetailsLabel)
        noDetailsLabel->setHidden(true);
    if (activityIndicator)
        activityIndicator->stopAnimating();
    if (phoneAreaView)
        phoneAreaView->setHidden(mPoiDetails->phone.empty() || !canCall(phoneURL(mPoiDetails->phone)));
    reloadData();
}

void MapPOIDetailsView::showNoDetails()
{
    // Details that are already there win over a late report that none will come.
    if (mPoiDetails)
        return;
    if (activityIndicator)
        activityIndicator->stopAnimating();
    if (noDetailsLabel) {
        noDetailsLabel->setText(MapBundle::sharedInstance().localizedString("details.no_details"));
        noDetailsLabel->setHidden(false);
    }
}

void MapPOIDetailsView::reloadData()
{
    if (imagesTableView)
        imagesTableView->reloadData();
    if (workingHoursTableView)
        workingHoursTableView->reloadData();
    // Gives the web view its width before the new text loads; its height is measured again in
    // webViewDidFinishLoad.
    layoutTextColumn();
    if (webView && mPoiDetails)
        webView->loadHTMLString(descriptionHTMLBody(mPoiDetails->name, mPoiDetails->poi_description), {});
}

std::string MapPOIDetailsView::descriptionHTMLBody(std::string_view name, std::string_view description)
{
    // The !important rules keep the page's fonts, colours and margins even where the description's
    // paragraphs carry ordinary inline styles of their own.
    std::string html =
        "<!DOCTYPE html><html><head>"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-16\">"
        "<style type=\"text/css\">"
        "body {margin: 0 !important;} "
        "p {font-family: \"Arial\" !important; font-size: 15.5px !important; color: #373737 !important; "
        "margin: 0px 16px 20px 16px !important;} "
        "p.title {font-family: \"Arial-BoldMT\" !important; font-size: 17.5px !important; color: #373737 !important; "
        "margin: 16px 16px 10px 16px !important;}"
        "</style></head><body><p class=\"title\">";
    // Escaped so that a name holding an ampersand or an angle bracket appears as written and is
    // not read as markup.
    html += foundation::escapeMarkup(name);
    html += "</p>";
    html += description;
    html += "</body></html>";
    return html;
}

std::string MapPOIDetailsView::phoneURL(std::string_view phone)
{
    std::string digits;
    for (char c : phone)
        if (c != ' ')
            digits += c;
    return "tel://" + digits;
}

void MapPOIDetailsView::phoneButtonTap(ui::Button*)
{
    if (!mPoiDetails)
        return;
    const std::string url = phoneURL(mPoiDetails->phone);
    if (canCall(url))
        ui::Application::shared().openURL(url);
}

int MapPOIDetailsView::numberOfRowsInSection(ui::TableView& tableView, int)
{
    if (!mPoiDetails)
        return 0;
    if (&tableView == imagesTableView.get())
        return int(mPoiDetails->images.size());
    // One row more than the opening hours, for the telephone line: 7 entries give 8 rows.
    // layoutTextColumn counts the same way, and the two must agree or the table's frame will not
    // fit its rows.
    return int(mPoiDetails->openingHours.size()) + 1;
}

std::shared_ptr<ui::TableViewCell> MapPOIDetailsView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             ui::IndexPath indexPath)
{
    if (&tableView == imagesTableView.get())
        return imageCell(tableView, indexPath);
    return hoursCell(tableView, indexPath);
}

double MapPOIDetailsView::heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    if (&tableView != imagesTableView.get())
        return HoursRowHeight;
    // The table may ask without details or for a row beyond the pictures; both get the default
    // height.
    if (!mPoiDetails || indexPath.row < 0 || std::size_t(indexPath.row) >= mPoiDetails->images.size())
        return DefaultImageRowHeight;
    auto size = mImageSizes.find(mPoiDetails->images[std::size_t(indexPath.row)]);
    // A stored 0 is not the same as no entry: a picture that could not be had closes its row to 0,
    // while one not yet reported keeps 160.
    return size == mImageSizes.end() ? DefaultImageRowHeight : size->second;
}

std::shared_ptr<ui::TableViewCell> MapPOIDetailsView::imageCell(ui::TableView& tableView, ui::IndexPath indexPath)
{
    auto cell = tableView.dequeueReusableCell<MapPOIDetailsImageCellView>(MapPOIDetailsImageCellView::ReuseIdentifier);
    if (!cell) {
        cell = MapPOIDetailsImageCellView::loadFromNib();
        // Linked once, when the cell is made; a reused cell keeps its link. This comes before
        // setImageUrl below, so the download's result has a delegate to reach.
        mViewDelegations.emplace_back(cell, this, &MapPOIDetailsImageCellView::setSizingDelegate);
        ui::Rect frame = cell->frame();
        // The cell works out its picture's height from its own width, so it takes the table's
        // width before any picture is set.
        frame.size.width = tableView.bounds().size.width;
        cell->setFrame(frame);
    }
    // at throws for a row outside the list, and mPoiDetails is used unchecked; both rest on the
    // row count given to the table.
    const std::string& url = mPoiDetails->images.at(std::size_t(indexPath.row));
    // A remembered picture is shown without a download. A failed one has a height but no entry
    // here, so it is asked for again when its row next needs a cell.
    if (auto image = mImages.find(url); image != mImages.end())
        cell->showImage(url, image->second);
    else
        cell->setImageUrl(url);
    return cell;
}

std::shared_ptr<ui::TableViewCell> MapPOIDetailsView::hoursCell(ui::TableView& tableView, ui::IndexPath indexPath)
{
    auto cell = tableView.dequeueReusableCell<MapPOIHoursCellView>(MapPOIHoursCellView::ReuseIdentifier);
    if (!cell) {
        cell = MapPOIHoursCellView::loadFromNib();
        ui::Rect frame = cell->frame();
        frame.size.width = tableView.bounds().size.width;
        cell->setFrame(frame);
        cell->setBackgroundColor(ui::Color::clearColor());
    }
    const auto& hours = mPoiDetails->openingHours;
    const auto row = std::size_t(indexPath.row);
    // With 2 opening hours, rows 0 and 1 show them and row 2 takes the other branch, the telephone
    // line.
    if (row < hours.size()) {
        cell->firstLabel->setText(hours[row].day + ":");
        cell->secondLabel->setText(hours[row].time);
    } else {
        cell->firstLabel->setText(MapBundle::sharedInstance().localizedString("details.phone") + ":");
        cell->secondLabel->setText(mPoiDetails->phone);
    }
    return cell;
}

void MapPOIDetailsView::cell(MapPOIDetailsImageCellView& cell, float didChangeHeight)
{
    // Keyed by address, not by row, so rows with the same address share one height and one
    // picture.
    mImageSizes[cell.imageUrl()] = didChangeHeight;
    if (auto image = cell.image())
        mImages[cell.imageUrl()] = std::move(image);
    if (imagesTableView) {
        // The empty pair of updates is meant to make the table ask for its row heights again and
        // find the one just stored, without a reloadData that would fetch the cells anew.
        imagesTableView->beginUpdates();
        imagesTableView->endUpdates();
    }
}

bool MapPOIDetailsView::shouldStartLoadWithRequest(web::WebView&, const foundation::URLRequest& request,
                                                   web::NavigationType navigationType)
{
    return EmbeddedHTMLNavigation::shouldStartLoad(request, navigationType);
}

void MapPOIDetailsView::webViewDidFinishLoad(web::WebView&)
{
    // Only now is the text's full height known, so the web view and the scroll view's content are
    // sized again.
    layoutTextColumn();
}

void MapPOIDetailsView::layoutSubviews()
{
    layoutTextColumn();
}

void MapPOIDetailsView::layoutTextColumn()
{
    if (!scrollView)
        return;
    const ui::Rect visible = scrollView->bounds();
    const bool pictures = mPoiDetails && !mPoiDetails->images.empty();
    double left = 0;
    if (imagesTableView) {
        imagesTableView->setHidden(!pictures);
        // As tall as the visible area, so a long list of pictures scrolls inside its own table.
        imagesTableView->setFrame({0, 0, imagesTableView->frame().size.width, visible.size.height});
        if (pictures)
            left = imagesTableView->frame().maxX();
    }
    // Stops at 0 when the picture table is wider than the visible area. With 1024 points visible
    // and pictures 320 wide, left is 320 and the text column 704.
    const double width = std::max(0.0, visible.size.width - left);
    double y = TextColumnTop;
    const bool phone = phoneAreaView && !phoneAreaView->isHidden();
    // A hidden call area takes no width from the hours: in a column of 704, an area 100 wide
    // leaves them 604, a hidden one the full 704.
    const double phoneWidth = phone ? phoneAreaView->frame().size.width : 0;
    // Placed at the column's right edge even while hidden: 320 + 704 - 100 puts it at 924.
    if (phoneAreaView)
        phoneAreaView->setFrame({left + width - phoneAreaView->frame().size.width, y,
                                 phoneAreaView->frame().size.width, phoneAreaView->frame().size.height});
    if (workingHoursTableView) {
        const int rows = mPoiDetails ? int(mPoiDetails->openingHours.size()) + 1 : 0;
        workingHoursTableView->setFrame({left, y, std::max(0.0, width - phoneWidth), rows * HoursRowHeight});
        y = workingHoursTableView->frame().maxY();
        // The text starts below the taller of the two. From 12, 8 rows of 14 end at 124; a call
        // area 140 high ends at 152, so the text begins there.
        if (phone)
            y = std::max(y, phoneAreaView->frame().maxY());
    }
    if (webView) {
        // The text's height at the column's width, once the view has that width.
        webView->setFrame({left, y, width, webView->frame().size.height});
        // The height is read only after the line above has set the width, because the text wraps
        // to that width; the old height serves until then.
        webView->setFrame({left, y, width, webView->contentHeight()});
        scrollView->setContentSize({visible.size.width, webView->frame().maxY()});
    }
}
