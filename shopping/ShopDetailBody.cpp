/*
 * Fills the views of one shop's details for the page or panel derived from it. The derived class
 * sets m_shop first and calls restartPictureLoads() before loading pictures, because the loaders
 * use m_manager unchecked. The description's height is known only once its web view has finished,
 * and showImage() then lays the page out again. The table callbacks read m_openhours, the sorted
 * list taken by showNameAndHours(), so row count and cells agree.
 */
#include "shopping/ShopDetailBody.h"

#include "core/EmbeddedHTMLNavigation.h"
#include "core/Product_Shop.h"
#include "core/ViewSizes.h"
#include "shopping/ShopDetailContent.h"

#include <algorithm>

// The identifier is kept as a pointer, not copied, so its text must outlive this object, as a
// string literal does.
ShopDetailBody::ShopDetailBody(double hoursRowHeight, double hoursBand, const char* cellIdentifier)
    : m_hoursRowHeight(hoursRowHeight)
    , m_hoursBand(hoursBand)
    , m_cellIdentifier(cellIdentifier)
{
}

ShopDetailBody::~ShopDetailBody()
{
    // No picture may report to a page that is gone.
    if (m_manager)
        m_manager->reset();
}

void ShopDetailBody::showNameAndHours()
{
    if (mTitle)
        mTitle->setText(m_shop ? m_shop->name() : std::string());
    m_openhours = m_shop ? ShopDetailContent::sortedHours(*m_shop) : std::vector<Openhour_ShopRef>{};
    if (mTable && mContent) {
        ui::Rect frame = mTable->frame();
        // Only y is computed, from the number of rows; the rest of the frame stays as built.
        // Without a shop there are no rows, and the reload below empties the table.
        frame.origin.y =
            ShopDetailContent::hoursTableY(mContent->frame(), int(m_openhours.size()), m_hoursBand, m_hoursRowHeight);
        mTable->setFrame(frame);
        mTable->reloadData();
    }
}

void ShopDetailBody::restartPictureLoads()
{
    // Dropping the pointer alone would not do: mManager() hands out shared pointers, so the old
    // manager may outlive the assignment below.
    if (m_manager)
        m_manager->reset();
    m_manager = std::make_shared<ImageLoaderManager>();
    m_manager->setMDelegate(this);
}

void ShopDetailBody::loadSinglePicture(const std::shared_ptr<Image>& view, const std::string& path, bool withBound)
{
    if (!view)
        return;
    if (path.empty()) {
        // A height of zero lets the views below close up when the page is stacked.
        setHeight(*view, 0);
        return;
    }
    // The manager learns of the view before its address is set, so it already knows the view when
    // the load begins.
    m_manager->addImage(view);
    view->setImageUrl(ShopDetailContent::pictureURL(path), Image::WithBound{withBound});
}

// Needs mPhotos and a manager. Picture i sits at y = h * i, so with h = 160 the third starts at
// 320. Pictures are added to those already there, so a second call would lay another set over the
// first.
std::size_t ShopDetailBody::addProductPictures(double w, double h)
{
    auto products = m_shop ? m_shop->product() : std::vector<Product_ShopRef>{};
    for (std::size_t i = 0; i < products.size(); ++i) {
        auto picture = mPhotos->addSubview(std::make_shared<Image>(ui::Rect{0, h * double(i), w, h}));
        m_manager->addImage(picture);
        picture->setImageUrl(ShopDetailContent::pictureURL(products[i]->image()), Image::WithBound{true});
    }
    return products.size();
}

void ShopDetailBody::loadDescription()
{
    if (!mDescr)
        return;
    const std::string description = m_shop ? m_shop->descr() : std::string();
    // Nothing is loaded for an empty description, so no webViewDidFinishLoad() and no layout
    // follow from here.
    if (description.empty())
        setHeight(*mDescr, 0);
    else
        mDescr->loadHTMLString(ShopDetailContent::descriptionHTML(description), {});
}

double ShopDetailBody::stretchPictures(double width, std::optional<ui::ContentMode> innerMode)
{
    double tallest = 0;
    for (const auto& subview : mPhotos->subviews()) {
        // The scroll view may hold other subviews, so those that are no Image are passed over.
        auto* picture = dynamic_cast<Image*>(subview.get());
        if (!picture)
            continue;
        ui::Rect frame = picture->frame();
        picture->setFrame({frame.x(), frame.y(), width, frame.height()});
        if (const auto& inner = picture->imageView()) {
            inner->setFrame({inner->frame().x(), inner->frame().y(), width, inner->frame().height()});
            if (innerMode)
                inner->setContentMode(*innerMode);
        }
        // Heights are left unchanged: pictures of 150, 200 and 180 give 200, and no pictures give
        // 0.
        tallest = std::max(tallest, frame.height());
    }
    return tallest;
}

bool ShopDetailBody::shouldStartLoadWithRequest(web::WebView&, const foundation::URLRequest& request,
                                                web::NavigationType navigationType)
{
    return EmbeddedHTMLNavigation::shouldStartLoad(request, navigationType);
}

void ShopDetailBody::webViewDidFinishLoad(web::WebView& webView)
{
    webView.scrollView().setBounces(false);
    // The height must be set before showImage(), which places what follows by the description's
    // frame.
    setHeight(webView, webView.sizeThatFits({0, 0}).height);
    showImage();
}

int ShopDetailBody::numberOfRowsInSection(ui::TableView&, int)
{
    return int(m_openhours.size());
}

std::shared_ptr<ui::TableViewCell> ShopDetailBody::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                        ui::IndexPath indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(m_cellIdentifier);
    if (!cell)
        cell = makeHoursCell();
    // at() throws for a row beyond the list instead of reading past its end.
    const auto& hour = m_openhours.at(std::size_t(indexPath.row));
    if (auto* day = dynamic_cast<ui::Label*>(cell->viewWithTag(1)))
        day->setText(hour->day());
    if (auto* time = dynamic_cast<ui::Label*>(cell->viewWithTag(2)))
        time->setText(hour->time());
    return cell;
}

double ShopDetailBody::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return m_hoursRowHeight;
}

void ShopDetailBody::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    // A tap on an hours row has no action, so the highlight is just taken away.
    tableView.deselectRowAtIndexPath(indexPath, false);
}
