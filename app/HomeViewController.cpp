// The home's tile menu, its child screens and its own actions. The live boxes and the lifecycle
// are in HomeViewControllerBoxes.cpp.

#include "app/HomeViewController.h"

#include "app/InfoViewController.h"
#include "app/MessagesViewController.h"
#include "core/MenuItemViewController.h"
#include "core/StorageManager.h"
#include "core/Utils.h"
#include "flights/FlightsViewController.h"
#include "flights/FutureFlightsViewController.h"
#include "flights/MyFlightDetailContainer.h"
#include "flights/MyFlightViewController.h"
#include "flights/NotificationSettingsViewController.h"
#include "info/WebViewController.h"
#include "map/MapInitiator.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageDownloadService.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "shopping/DawnpassViewController.h"
#include "shopping/PromosViewController.h"
#include "shopping/ShopViewController.h"
#include "transport/ParkingViewController.h"
#include "transport/ServicesViewController.h"
#include "transport/TaxiRentalViewController.h"
#include "transport/TrafficViewController.h"

#include <algorithm>
#include <cmath>

namespace {

// The shortest slide of a released drag, so a release near either end still shows its motion.
constexpr double MinimumReleaseDuration = 0.1;

} // namespace

// --- Tile menu -----------------------------------------------------------------------------------

void HomeViewController::createIconWithCaption(const std::string& caption, const std::string& icon, int tag)
{
    // The cast gives null when the nib's first object is not a tile, and then no tile is added.
    auto item = std::dynamic_pointer_cast<HomeMenuItem>(ui::Nib::loadFirst("HomeMenuItem", nullptr));
    if (!item || !viewMenu)
        return;
    item->setDelegate(this);
    item->setCaption(caption);
    item->setIconName(icon);
    // The tag counts from 1 and ties the tile to everything else here: updateMenu takes its place
    // from it, menuItemClicked its screen, and the count setters look for 7 and 9. Two tiles with
    // the same tag would lie on top of each other.
    item->setTag(tag);
    viewMenu->addSubview(item);
    // The setters above only store, so this call is what shows the caption and icon. The tile's
    // frame is set later, by updateMenu.
    item->update();
}

// Fits the menu between the header picture and the flight box, then lays the tiles out in pages of
// four columns. It reads the frames of both neighbours, so it has to run again whenever one of
// them moves or the number of tiles changes.
void HomeViewController::updateMenu()
{
    if (!scrollMenu || !viewMenu || !imageHeader || !myFlightView)
        return;
    const double width = scrollMenu->frame().width();
    const double top = imageHeader->frame().maxY();
    const double height = myFlightView->frame().minY() - top;
    scrollMenu->setFrame({0, top, width, height});

    const bool tall = Utils::isGreaterThenOrEqual4InchScreen();
    const double margin = tall ? 7 : 14;
    const double spacing = Utils::isGreaterThen4InchScreen() ? 4 : 2;
    // Four tiles, three gaps and two margins fill the width. At width 320 with margin 7 and
    // spacing 2 the side is (320 - 14 - 6) / 4 = 75.
    const double side = (width - 2 * margin - 3 * spacing) / 4;
    const int rows = tall ? 3 : 2;
    const int perPage = 4 * rows;
    // Half of the height left over by the rows, so the block of tiles is centred vertically.
    const double top0 = (height - rows * side - (rows - 1) * spacing) / 2;

    int tiles = 0;
    for (const auto& subview : viewMenu->subviews()) {
        ++tiles;
        // With two rows a page holds 8 tiles. Tag 9 gives index 8, page 1 and k 0, the first place
        // of the second page; tag 6 gives index 5, page 0 and k 5, so column 1 of row 1. Every
        // subview of viewMenu is placed and counted this way, so it should hold nothing but tiles.
        const int index = subview->tag() - 1;
        const int page = index / perPage;
        const int k = index % perPage;
        subview->setFrame({margin + width * page + (side + spacing) * (k % 4), top0 + (side + spacing) * (k / 4), side, side});
    }

    // Rounds up: 12 tiles make 11 / 8 + 1 = 2 pages with two rows, and 11 / 12 + 1 = 1 with three.
    // An empty menu still has one page.
    const int pages = tiles > 0 ? (tiles - 1) / perPage + 1 : 1;
    viewMenu->setFrame({0, 0, width * pages, height});
    scrollMenu->setContentSize({width * pages, height});
    if (pageControl) {
        pageControl->setNumberOfPages(pages);
        pageControl->setCurrentPage(mCurrentPage);
        if (tall)
            pageControl->setHidden(pages == 1);
    }
}

HomeMenuItem* HomeViewController::menuItemWithTag(int tag) const
{
    if (!viewMenu)
        return nullptr;
    for (const auto& subview : viewMenu->subviews())
        if (subview->tag() == tag)
            if (auto* item = dynamic_cast<HomeMenuItem*>(subview.get()))
                return item;
    return nullptr;
}

// The count is kept even when there is no tile 7 yet; only an existing tile shows it at once.
void HomeViewController::setNewPromotionsCount(long count)
{
    mNewPromotionsCount = count;
    if (auto* item = menuItemWithTag(7))
        item->setNewItems(count);
}

void HomeViewController::setNewMessagesCount(long count)
{
    mNewMessagesCount = count;
    if (auto* item = menuItemWithTag(9))
        item->setNewItems(count);
}

void HomeViewController::menuItemClicked(HomeMenuItem* item)
{
    // While a child is on screen or still sliding, taps open nothing; this keeps presentController
    // from replacing a child that has not been dismissed.
    if (mPresentedViewContoller || !item)
        return;
    StorageManager& storage = StorageManager::sharedStorageManager();
    switch (item->tag()) {
    case 1:
        showChild(std::make_shared<FlightsViewController>());
        break;
    case 2:
        showChild(std::make_shared<TrafficViewController>("TrafficView", "train"));
        break;
    case 3:
        showChild(std::make_shared<TrafficViewController>("TrafficView", "bus"));
        break;
    case 4:
        showChild(std::make_shared<ParkingViewController>("ParkingView"));
        break;
    case 5:
        showChild(std::make_shared<ShopViewController>("ShopView", false));
        break;
    case 6:
        showChild(std::make_shared<ShopViewController>("ShopView", true));
        break;
    case 7:
        showChild(std::make_shared<PromosViewController>("PromosView"));
        // Opening the promotions clears the tile's badge and tells the store as well.
        setNewPromotionsCount(0);
        storage.setWathPromotion();
        break;
    case 8: {
        services::Analytics::logEvent("GIS_MAP_SCREEN_OPENED");
        // The map arrives through a callback, possibly after the home is gone, so the callback
        // holds only a weak pointer. The map is shown modally and does not become
        // mPresentedViewContoller, so dismissController and the drag do not act on it.
        std::weak_ptr<ui::ViewController> weak = weak_from_this();
        MapInitiator::createMapController([weak](std::shared_ptr<ui::ViewController> map, std::optional<foundation::Error>) {
            auto self = std::static_pointer_cast<HomeViewController>(weak.lock());
            if (self && map)
                self->presentModalViewController(std::move(map), true);
        });
        break;
    }
    case 9: {
        auto messages = std::make_shared<MessagesViewController>();
        // The messages are fetched for the screen before the store marks them as watched.
        messages->setData(storage.actualMessages());
        showChild(messages);
        storage.markAllActualAsWatched();
        break;
    }
    case 10:
        showChild(std::make_shared<TaxiRentalViewController>());
        break;
    case 11: {
        services::Analytics::logEvent("MALLPAPER_SCREEN_OPENED");
        auto page = std::make_shared<WebViewController>("WebView");
        page->setRequestedTitle(foundation::localizedString("home.mallpaper"));
        page->setRequestedUrl(foundation::localizedString("home.mallpaper.url"));
        showChild(page);
        break;
    }
    case 12:
        showChild(std::make_shared<DawnpassViewController>());
        break;
    default:
        break;
    }
}

void HomeViewController::pageChanged(ui::PageControl& control)
{
    if (!scrollMenu)
        return;
    const ui::Rect frame = scrollMenu->frame();
    // Page 2 at a width of 320 asks for the rectangle starting at x 640. mCurrentPage is not
    // changed here; scrollViewDidScroll sets it from the offset.
    scrollMenu->scrollRectToVisible({frame.width() * control.currentPage(), 0, frame.width(), frame.height()}, true);
}

// Serves two scroll views: the tile menu, recognised by its address, and otherwise the banner
// strip.
void HomeViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    if (&scrollView == scrollMenu.get()) {
        const int pages = pageControl ? pageControl->numberOfPages() : 0;
        const double pageWidth = pages > 0 ? scrollView.contentSize().width / pages : 0;
        // Also covers a missing page control, since pages is then 0; pageControl can therefore be
        // used below without a check.
        if (pageWidth <= 0)
            return;
        // The fraction is cut off, so going forward the page changes only when the next one has
        // fully arrived: offset 319 of 320 is still page 0. Pulling past the left end gives a
        // negative offset, which counts as page 0.
        const int page = std::max(0, int(scrollView.contentOffset().x / pageWidth));
        if (page != mCurrentPage) {
            pageControl->setCurrentPage(page);
            // Read back from the control, so both hold the same page even if the control adjusts
            // the number.
            mCurrentPage = pageControl->currentPage();
        }
        return;
    }
    // The banner strip's pages.
    const double screenWidth = ui::Screen::main().bounds().width();
    // Rounding down makes a pull past the left end -1, which the next check drops before the
    // conversion to an unsigned number.
    const double index = screenWidth > 0 ? std::floor(scrollView.contentOffset().x / screenWidth) : 0;
    if (index >= 0 && std::size_t(index) != currentCampaign())
        pageWasUpdated(std::size_t(index));
}

// --- Child screens -------------------------------------------------------------------------------

void HomeViewController::showChild(std::shared_ptr<ui::ViewController> child)
{
    // Screens of the menu kind get a pointer back to the home; it is set before presentController
    // loads the child's view.
    if (auto* item = dynamic_cast<MenuItemViewController*>(child.get()))
        item->setMenuViewController(this);
    presentController(std::move(child));
}

// Places the child just below the screen and slides it up over the home. It does not look whether
// another child is already there, so callers check mPresentedViewContoller first.
void HomeViewController::presentController(std::shared_ptr<ui::ViewController> child)
{
    if (!child)
        return;
    const ui::Rect screen = ui::Screen::main().bounds();
    const double sw = screen.width();
    const double sh = screen.height();

    // Both appearance transitions open before the view is added and close when the slide ends.
    // Each begin needs its matching end, also for a child that goes away meanwhile, hence the
    // separate checks in the completion.
    child->beginAppearanceTransition(true, true);
    beginAppearanceTransition(false, true);
    addChildViewController(child);
    auto childView = child->view();
    childView->setFrame({0, sh, sw, sh});
    view()->addSubview(childView);
    child->didMoveToParentViewController(this);

    std::weak_ptr<ui::ViewController> weakChild = child;
    std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    ui::Animation::animate(
        SlideDuration, 0, ui::AnimationCurve::EaseOut, [childView, sw, sh] { childView->setFrame({0, 0, sw, sh}); },
        [weakChild, weakSelf](bool) {
            if (auto presented = weakChild.lock())
                presented->endAppearanceTransition();
            if (auto self = weakSelf.lock())
                self->endAppearanceTransition();
        });
    // Set as the slide starts, so taps during the slide are already ignored.
    mPresentedViewContoller = std::move(child);
}

// Slides the child down; the actual removal waits for finishDismissal at the end. Until then
// mPresentedViewContoller stays set, so taps on the tiles during the slide are still ignored.
void HomeViewController::dismissController()
{
    auto child = mPresentedViewContoller;
    if (!child)
        return;
    const ui::Rect screen = ui::Screen::main().bounds();
    const double sw = screen.width();
    const double sh = screen.height();
    auto childView = child->view();
    std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    ui::Animation::animate(
        SlideDuration, 0, ui::AnimationCurve::EaseIn, [childView, sw, sh] { childView->setFrame({0, sh, sw, sh}); },
        [weakSelf, child](bool) {
            if (auto self = std::static_pointer_cast<HomeViewController>(weakSelf.lock()))
                self->finishDismissal(child);
        });
}

void HomeViewController::finishDismissal(const std::shared_ptr<ui::ViewController>& child)
{
    // A second close of the same child (a tap during the slide, a release after a close) finds it gone.
    if (child != mPresentedViewContoller)
        return;
    // Holds the home until this method ends, whatever the calls below release. The child is held
    // by the completion that called.
    auto keepAlive = weak_from_this().lock();
    child->willMoveToParentViewController(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
    child->beginAppearanceTransition(false, false);
    beginAppearanceTransition(true, false);
    child->endAppearanceTransition();
    endAppearanceTransition();
    // Cleared last, so the home counts as covered until both transitions have ended, and only then
    // accepts a new child.
    mPresentedViewContoller = nullptr;
}

// Lets the finger pull the child down. The release is decided by the last direction of movement,
// not by the distance: moving down closes the child, moving up or resting lets it slide back.
void HomeViewController::handleGesture(ui::PanGestureRecognizer& recognizer)
{
    if (!mPresentedViewContoller)
        return;
    auto childView = mPresentedViewContoller->view();
    const ui::View* home = view().get();
    switch (recognizer.state()) {
    case ui::GestureRecognizerState::Began:
        // Measured in the home's coordinates, because the child's own move with the finger. A drag
        // from 100 to 250 puts the child's top at 150.
        mStartPoint = recognizer.locationInView(home).y;
        break;
    case ui::GestureRecognizerState::Changed: {
        const double velocity = recognizer.velocityInView(home).y;
        // mDirection is 1 while the finger moves down and 0 otherwise.
        if (velocity > 0 && mDirection == 0)
            mDirection = 1;
        else if (velocity <= 0 && mDirection == 1)
            mDirection = 0;
        dragView(recognizer.locationInView(home).y - mStartPoint);
        break;
    }
    case ui::GestureRecognizerState::Ended:
    case ui::GestureRecognizerState::Cancelled: {
        const ui::Rect frame = childView->frame();
        // The part of the way already covered, which shortens the rest of the slide. With the
        // child at 142 of 568 the ratio is 0.25: closing takes 0.75 of SlideDuration, sliding back
        // 0.25. A cancelled drag is treated like a release.
        const double ratio = frame.height() > 0 ? frame.y() / frame.height() : 0;
        if (mDirection == 1) {
            auto child = mPresentedViewContoller;
            std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
            ui::Animation::animate(
                std::max((1 - ratio) * SlideDuration, MinimumReleaseDuration), 0, ui::AnimationCurve::EaseIn,
                [childView, frame] { childView->setFrame({0, frame.height(), frame.width(), frame.height()}); },
                [weakSelf, child](bool) {
                    if (auto self = std::static_pointer_cast<HomeViewController>(weakSelf.lock()))
                        self->finishDismissal(child);
                });
        } else {
            ui::Animation::animate(std::max(ratio * SlideDuration, MinimumReleaseDuration), 0,
                                   ui::AnimationCurve::EaseOut,
                                   [childView, frame] { childView->setFrame({0, 0, frame.width(), frame.height()}); });
        }
        break;
    }
    default:
        break;
    }
}

void HomeViewController::dragView(double y)
{
    if (!mPresentedViewContoller)
        return;
    auto childView = mPresentedViewContoller->view();
    const ui::Rect frame = childView->frame();
    // The child never rises above the top edge: a drag of -30 leaves it at 0.
    childView->setFrame({0, std::max(y, 0.0), frame.width(), frame.height()});
}

// --- The home's own actions ------------------------------------------------------------------------

void HomeViewController::infoClick()
{
    if (!mPresentedViewContoller)
        showChild(std::make_shared<InfoViewController>("InfoView"));
}

void HomeViewController::listClick()
{
    if (!mPresentedViewContoller)
        showChild(std::make_shared<MyFlightViewController>());
}

void HomeViewController::addFlightClick()
{
    if (!mPresentedViewContoller)
        showChild(std::make_shared<FlightsViewController>());
}

void HomeViewController::showPushSettingClick()
{
    if (!mPresentedViewContoller)
        showChild(std::make_shared<NotificationSettingsViewController>());
}

void HomeViewController::myFlightDetailButtonAction()
{
    if (mPresentedViewContoller)
        return;
    // A store that returns no list is treated like an empty one.
    auto flights = StorageManager::sharedStorageManager().getMyFlights().value_or(std::vector<MyFlightRef>{});
    if (flights.empty())
        return; // the button shows only over a row
    // Opens the whole list at its first flight, index 0.
    auto detail = std::make_shared<MyFlightDetailContainer>(std::move(flights), 0);
    detail->setPresentedFromHome(true);
    showChild(detail);
}

void HomeViewController::futureFlightsClick()
{
    // Modal, so it neither checks nor sets mPresentedViewContoller.
    presentModalViewController(std::make_shared<FutureFlightsViewController>(), true);
}

void HomeViewController::showTaxiPage()
{
    if (mPresentedViewContoller)
        return;
    auto services = std::make_shared<ServicesViewController>("ServicesView");
    services->labelTitle()->setText(foundation::localizedString("taxi.title"));
    services->setData(StorageManager::sharedStorageManager().getTaxi());
    services->infoButton()->setHidden(false);
    showChild(services);
}

bool HomeViewController::shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const
{
    return orientation == ui::InterfaceOrientation::Portrait;
}

void HomeViewController::didReceiveMemoryWarning()
{
    BaseViewController::didReceiveMemoryWarning();
    // Drops the pictures the shared download service holds in memory, for every screen that uses
    // it and not just the home.
    ui::ImageDownloadService::shared().clearMemory();
}
