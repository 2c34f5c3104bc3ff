/*
 * Supplies sizes and filled cards to the promotion grids and learns picture heights as pictures
 * arrive. sizeForItem and cellForItem read the same m_imageHeights with the same default, so a
 * card fits the size given for it. cellForItem starts the load; its answer passes through
 * pictureHandled to pictureArrived, which stores the height and reloads the item. The reloaded
 * card then finds a stored height, and its first answer causes no further reload, which ends the
 * round. The grid must be owned by a shared_ptr, as the callbacks reach it through weak_from_this.
 */
#include "shopping/PromotionGrid.h"

#include "core/AppSetup.h"
#include "core/OperatorWebSite.h"
#include "core/PictureAddress.h"
#include "core/StorageManager.h"
#include "core/TextAdditions.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageViewDownload.h"
#include "platform/ui/Screen.h"
#include "shopping/PromoCell.h"

#include <algorithm>
#include <utility>

// The values go by position, so they depend on the field order of Metrics. On a 320 pt screen the
// card is 300 wide and its content 284, the card less two margins of 8.
PromotionGrid::Metrics PromotionGrid::phone()
{
    const double screen = ui::Screen::main().bounds().width();
    return {screen - 20, 150, screen - 36, 170, screen - 36, 140, false};
}

// Content is again the card less its margins, 236 - 16 = 220. The closing true makes
// pictureHandled put measuring off to a later main-queue turn.
PromotionGrid::Metrics PromotionGrid::tablet()
{
    return {236, 115, 220, 132, 220, 150, true};
}

PromotionGrid::PromotionGrid(Metrics metrics)
    : m_metrics(metrics)
{
}

// Forgetting the swapped pictures begins a new showing, in which the server is asked about them
// again. Learnt heights stay, so pictures seen before get their right size at once.
void PromotionGrid::setData(std::vector<PromotionRef> data)
{
    m_data = std::move(data);
    m_swapped.clear();
}

// Replaces the old data even when nothing is stored; false means there is nothing to show.
bool PromotionGrid::loadFromStore()
{
    auto stored = StorageManager::sharedStorageManager().getPromotion();
    setData(stored ? std::move(*stored) : std::vector<PromotionRef>{});
    return !m_data.empty();
}

double PromotionGrid::textHeight(std::string_view text, const ui::Font& font, double width)
{
    std::string cleaned = PromoCell::cleanText(text);
    if (cleaned.empty())
        return 0;
    // The limit has room for two lines but not a third: with a line height of 20 it is 45. The
    // text is cleaned as the card cleans it, or the size would not match what is shown.
    return safeSizeWithFont(cleaned, font, {width, 2 * font.lineHeight() + 5}, ui::LineBreakMode::WordWrap).height;
}

double PromotionGrid::pictureHeight(const ui::Image* image, double width, double cap)
{
    // The width test also prevents a division by zero. A height of 0 stands for a picture that
    // failed.
    if (!image || image->size().width <= 0)
        return 0;
    // At width 284, a 640 by 320 picture gets 142, while a square one would get 284 and is held to
    // the cap.
    return std::min(cap, width * image->size().height / image->size().width);
}

std::string PromotionGrid::webSiteAddress()
{
    return OperatorWebSite::originOf(AppSetup::sharedInstance().userDefined()["OperatorWebSiteURL"].stringValue());
}

std::string PromotionGrid::pictureURL(std::string_view imageurl)
{
    return PictureAddress::resolve(imageurl, webSiteAddress());
}

ui::Size PromotionGrid::sizeForItem(int item) const
{
    if (item < 0 || item >= int(m_data.size()))
        return {m_metrics.itemWidth, 0};
    const Promotion& promotion = *m_data[std::size_t(item)];
    auto stored = m_imageHeights.find(promotion.imageurl());
    double picture = stored != m_imageHeights.end() ? stored->second : m_metrics.defaultPicture;
    double title = textHeight(promotion.title(), ui::Font::fontWithName("Ardane-Bold", 18), m_metrics.textWidth);
    double description = textHeight(promotion.descr(), ui::Font::fontWithName("Ardane-Medium", 14), m_metrics.textWidth);
    // The card's own gaps, shop line and price boxes take 8 + 10 + 4 + 10 + 20 + 10 + 58 = 120;
    // what fixedHeight has beyond that stays free below the boxes.
    return {m_metrics.itemWidth, picture + title + description + m_metrics.fixedHeight};
}

std::shared_ptr<PromoCell> PromotionGrid::cellForItem(ui::CollectionView& collectionView, ui::IndexPath indexPath)
{
    auto cell = collectionView.dequeueReusableCell<PromoCell>(PromoCell::ReuseIdentifier, indexPath);
    if (!cell)
        cell = PromoCell::loadFromNib();
    // A row outside the data returns the card unfilled.
    if (indexPath.row < 0 || indexPath.row >= int(m_data.size()))
        return cell;
    const Promotion& promotion = *m_data[std::size_t(indexPath.row)];
    const std::string shop = promotion.storename();
    cell->setTitle(promotion.title(), promotion.descr(),
                   shop.empty() ? std::nullopt : std::optional<std::string_view>(shop));
    cell->setNowPrice(promotion.value("niceprice"), promotion.value("price"));

    const std::string key = promotion.imageurl();
    std::optional<double> stored;
    if (auto found = m_imageHeights.find(key); found != m_imageHeights.end())
        stored = found->second;
    // A known height shows at once, so the card matches the size already given for it.
    cell->imgHeightConstraint.constant = stored.value_or(m_metrics.defaultPicture);
    // Set before the load starts, because answers are matched by this key and one delivered at
    // once would otherwise not count as this card's.
    cell->setImageKey(key);
    // A picture known to have failed is asked for again, but has no area to turn a spinner over.
    if (stored == 0.0)
        cell->activity->stopAnimating();
    else
        cell->activity->startAnimating();
    cell->setNeedsLayout();

    // The server is asked whether a cached picture changed; a picture swapped once in this showing
    // is not asked about again, so a server whose every answer differs cannot keep the card busy.
    const auto options = m_swapped.contains(key) ? ui::ImageDownloadOptions::None
                                                 : ui::ImageDownloadOptions::RefreshCached;
    // Weak references keep a pending load from holding on to the grid or the card.
    std::weak_ptr<PromotionGrid> weakGrid = weak_from_this();
    std::weak_ptr<PromoCell> weakCell = cell;
    // Shared, so that copies of the callback see the same flag.
    auto delivered = std::make_shared<bool>(false);
    ui::setImageWithURL(*cell->imgView, pictureURL(key), options,
                        [weakGrid, weakCell, key, stored, delivered](std::shared_ptr<ui::Image> image, auto, auto,
                                                                     const std::string&) {
                            // A second delivery is the server's changed picture: the height learnt
                            // from the cached one no longer holds.
                            const bool swapped = std::exchange(*delivered, true);
                            if (auto grid = weakGrid.lock())
                                grid->pictureHandled(weakCell.lock(), key, swapped ? std::nullopt : stored, swapped,
                                                     std::move(image));
                        });
    return cell;
}

void PromotionGrid::pictureHandled(const std::shared_ptr<PromoCell>& cell, const std::string& key,
                                   std::optional<double> stored, bool swapped, std::shared_ptr<ui::Image> image)
{
    // The spinner stops with the picture, loaded or failed, also where measuring waits a turn: a
    // picture at hand is never shown under a turning spinner.
    if (cell && cell->imageKey() == key)
        cell->activity->stopAnimating();
    // Must come before measuring: the reload that follows runs cellForItem again, which has to
    // find the key here to leave out the server check.
    if (swapped)
        m_swapped.insert(key);
    if (!m_metrics.deferPictureResult)
        return pictureArrived(cell, key, stored, image.get());
    std::weak_ptr<PromotionGrid> weakGrid = weak_from_this();
    std::weak_ptr<PromoCell> weakCell = cell;
    // The image is captured to keep it alive until then. The card may be showing another promotion
    // by that time, so pictureArrived compares the key again.
    foundation::dispatchMain([weakGrid, weakCell, key, stored, image] {
        if (auto grid = weakGrid.lock())
            grid->pictureArrived(weakCell.lock(), key, stored, image.get());
    });
}

// The height is learnt even when the card is gone or reused; the card is touched only if it still
// shows this key.
void PromotionGrid::pictureArrived(const std::shared_ptr<PromoCell>& cell, const std::string& key,
                                   std::optional<double> stored, const ui::Image* image)
{
    const bool showing = cell && cell->imageKey() == key;
    if (showing)
        cell->activity->stopAnimating();
    // A height known when the card was filled is applied as it is, without measuring or reloading,
    // so reloads cannot feed themselves.
    if (stored) {
        if (showing) {
            cell->imgHeightConstraint.constant = *stored;
            cell->setNeedsLayout();
        }
        return;
    }
    const double height = pictureHeight(image, m_metrics.pictureWidth, m_metrics.pictureCap);
    // Stored before the reload, which asks sizeForItem for the new size.
    m_imageHeights[key] = height;
    if (showing) {
        cell->imgHeightConstraint.constant = height;
        cell->setNeedsLayout();
    }
    // Looked up by key because the data may have been replaced since the request, which would make
    // a remembered row wrong. If no promotion has the key any more, nothing is reloaded.
    auto item = std::find_if(m_data.begin(), m_data.end(), [&](const PromotionRef& p) { return p->imageurl() == key; });
    if (item != m_data.end() && m_collectionView)
        m_collectionView->reloadItemsAtIndexPaths({{0, int(item - m_data.begin())}});
}
