/*
 * Shows a ring of flights with just three page controllers, laid side by side in a scroll view
 * that rests on the middle one. A settled swipe rotates the three pointers, gives a flight only to
 * the page that came round, and puts the frames and the offset back so the middle is in view
 * again. _configureView is the full rebuild, run on each layout pass and after a deletion, and it
 * also handles the empty ring. Swipes and store saves both work on the shared array and current
 * index, which must stay in step. Drags, taps and button touches all lead to hideBubble, which
 * also stores that the hint has been seen.
 */
#include "flights/MyFlightDetailContainer.h"

#include "core/StorageManager.h"
#include "flights/MyFlightDetailController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/store/Context.h"
#include "platform/store/Store.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AttributedString.h"

#include <algorithm>
#include <cstdio>
#include <set>

using foundation::localizedString;

namespace {

// The ids are compared in their string form, the same as idOf gives. A missing key or a value that
// is no array yields an empty set, meaning that nothing was deleted or updated.
std::set<std::string> idsOf(const foundation::Dictionary& userInfo, const char* key)
{
    std::set<std::string> ids;
    auto found = userInfo.find(key);
    if (found == userInfo.end() || !found->second.array())
        return ids;
    for (const auto& id : *found->second.array())
        ids.insert(id.stringValue());
    return ids;
}

std::string idOf(const MyFlightRef& flight)
{
    return flight ? flight->objectID().toString() : std::string();
}

} // namespace

MyFlightDetailContainer::MyFlightDetailContainer(std::vector<MyFlightRef> flights, int startIndex)
    : MenuItemViewController("MyFlightDetailContainer")
    , mMyFlightsArray(std::move(flights))
    , mCurrentIndex(startIndex)
{
    if (mMyFlightsArray.empty())
        foundation::logError("-[MyFlightDetailContainer initWithMyFlight:startIndex:]", "_myFlightsArray.coun == 0");
    // Also brings the index to 0 for an empty array; every use of the index with flightAt
    // therefore needs a check for flights first.
    if (mCurrentIndex < 0 || mCurrentIndex >= int(mMyFlightsArray.size()))
        mCurrentIndex = 0;
    registerMyFlightDetailContainerNib();
    // The list holds the addresses of the members, so the assignment fills the members themselves;
    // a list of the shared_ptrs would hold copies.
    for (auto* page : {&mPrevDetailController, &mCurDetailController, &mNextDetailController}) {
        *page = std::make_shared<MyFlightDetailController>();
        mPageDelegations.emplace_back(*page, this, &MyFlightDetailController::setContainer);
    }

    const store::Context* mainContext = &StorageManager::sharedStorageManager().store().mainContext();
    // Naming the main context as the sender keeps saves of other contexts out. The lambda holds a
    // plain this, so the token must not outlive the container.
    mSaveToken = foundation::NotificationCenter::defaultCenter().addObserver(
        store::ContextDidSaveNotification, mainContext, [this](const foundation::Notification& notification) {
            _contextDidChangedNotification(notification);
        });
}

MyFlightDetailContainer::~MyFlightDetailContainer()
{
    // Ends the observation before any member that the handler reads is destroyed.
    mSaveToken.reset();
}

// --- Appearance ----------------------------------------------------------------------------------

void MyFlightDetailContainer::viewDidLoad()
{
    MenuItemViewController::viewDidLoad();
    if (noMyFlightsLabel)
        noMyFlightsLabel->setText(localizedString("myflight.no.flights"));
    if (scrollView)
        mScrollDelegation = foundation::ScopedDelegation(scrollView, this, &ui::ScrollView::setDelegate);

    // The bubble lies above the pager but takes no touches, so a swipe that starts on it still
    // reaches the pages.
    view()->bringSubviewToFront(bubbleView.get());
    bubbleView->setUserInteractionEnabled(false);
    bubbleLabel->setText(localizedString("myFlightDetail.bubble.title"));

    // Nothing stored leaves the bubble as the interface file has it and sets up the gestures
    // below; a stored true hides it and skips them; a stored false shows it and sets them up.
    foundation::Value stored = foundation::UserDefaults::standard().objectForKey(BubbleInfoHiddenKey);
    if (!stored.isNull()) {
        bubbleView->setHidden(stored.boolValue());
        if (stored.boolValue())
            return;
    }
    // The recognizers hang on views that the container owns; a strong reference in their handlers
    // would keep it alive in a cycle.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto onPan = [weak](ui::GestureRecognizer& recognizer) {
        if (auto self = std::static_pointer_cast<MyFlightDetailContainer>(weak.lock()))
            self->handlePan(static_cast<ui::PanGestureRecognizer&>(recognizer));
    };
    scrollView->panGestureRecognizer()->addTarget(onPan);
    // A second pan recognizer on the whole view catches drags that begin outside the scroll view.
    // Not cancelling touches lets buttons and lists respond as usual.
    mViewPan = std::make_shared<ui::PanGestureRecognizer>(onPan);
    mViewPan->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(mViewPan);
    mViewTap = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<MyFlightDetailContainer>(weak.lock()))
            self->hideBubble();
    });
    mViewTap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(mViewTap);
    // Listening to all events hides the bubble as soon as a button is touched, not only on a
    // completed tap.
    for (const auto& button : {dismissButton, shareButton})
        button->addTarget(this, [this](ui::Control&) { hideBubble(); }, ui::ControlEventAllEvents);
}

void MyFlightDetailContainer::viewDidAppear(bool animated)
{
    MenuItemViewController::viewDidAppear(animated);
    // The middle page's list drags too; its pan hides the bubble like the pager's own.
    ui::PanGestureRecognizer* pan = mCurDetailController->tableView ? mCurDetailController->tableView->panGestureRecognizer() : nullptr;
    // The view can appear several times; remembering the recognizer avoids adding the handler
    // again to the same list. The pointer is only compared, never followed.
    if (!pan || pan == mWatchedTablePan)
        return;
    mWatchedTablePan = pan;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    pan->addTarget([weak](ui::GestureRecognizer& recognizer) {
        if (auto self = std::static_pointer_cast<MyFlightDetailContainer>(weak.lock()))
            self->handlePan(static_cast<ui::PanGestureRecognizer&>(recognizer));
    });
}

void MyFlightDetailContainer::viewDidLayoutSubviews()
{
    MenuItemViewController::viewDidLayoutSubviews();
    // The page frames are computed from the scroll view's bounds, which are only settled after
    // layout, so each pass lays the pages out again.
    _configureView();
}

void MyFlightDetailContainer::adoptPage(const std::shared_ptr<MyFlightDetailController>& page)
{
    // _configureView calls this on every pass, and a page that is already a child must not be
    // added twice.
    if (page->parentViewController() == this)
        return;
    // The transition opens before the page joins the hierarchy and closes after the move is
    // announced, so the page gets its appearance calls around being added, in the usual order.
    page->beginAppearanceTransition(true, false);
    addChildViewController(page);
    scrollView->addSubview(page->view());
    page->didMoveToParentViewController(this);
    page->endAppearanceTransition();
}

const MyFlightRef& MyFlightDetailContainer::flightAt(int index) const
{
    const int count = int(mMyFlightsArray.size());
    // The remainder keeps the sign of the index in C++, hence the added count. With 3 flights, -1
    // gives -1, then 2, the last flight, and 3 gives 0, the first. An empty array would divide by
    // zero. The reference is good until the array is replaced.
    return mMyFlightsArray[std::size_t(((index % count) + count) % count)];
}

void MyFlightDetailContainer::_configureView()
{
    _updateTitle();
    const int count = int(mMyFlightsArray.size());
    if (pageControl)
        pageControl->setHidden(count < 2);
    if (count == 0) {
        noMyFlightsLabel->setHidden(false);
        scrollView->setHidden(true);
        if (!mCloseRequested) { // layout passes come again while the pager slides away
            // Set before the call, so a layout pass set off by the closing itself doesn't ask
            // again.
            mCloseRequested = true;
            dismissController();
        }
        return;
    }
    noMyFlightsLabel->setHidden(true);
    scrollView->setHidden(false);
    const ui::Size size = scrollView->bounds().size;
    int index = 0;
    // With a width of 320 the pages sit at 0, 320 and 640, and the offset of 320 set below shows
    // the middle one.
    for (const auto& page : {mPrevDetailController, mCurDetailController, mNextDetailController}) {
        adoptPage(page);
        page->view()->setFrame({index * size.width, 0, size.width, size.height});
        page->view()->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
        ++index;
    }
    scrollView->setContentOffset({size.width, 0});
    pageControl->setNumberOfPages(count);
    pageControl->setCurrentPage(mCurrentIndex);
    // A single flight has no neighbour to swipe to, so the pager is held still on the middle page.
    if (count == 1) {
        scrollView->setScrollEnabled(false);
        mCurDetailController->setMyFlight(mMyFlightsArray[0]);
        mPrevDetailController->setMyFlight(mMyFlightsArray[0]);
        return;
    }
    scrollView->setScrollEnabled(true);
    // Three widths do for a ring of any length, since the pages are reused. With two flights both
    // neighbours show the same other flight.
    scrollView->setContentSize({3 * size.width, size.height});
    mPrevDetailController->setMyFlight(flightAt(mCurrentIndex - 1));
    mCurDetailController->setMyFlight(flightAt(mCurrentIndex));
    mNextDetailController->setMyFlight(flightAt(mCurrentIndex + 1));
}

void MyFlightDetailContainer::_updateTitle()
{
    if (!titleLabel())
        return;
    ui::TextAttributes bold;
    bold.font = ui::Font::fontWithName("Ardane-Bold", 17);
    bold.foregroundColor = ui::Color::whiteColor();
    ui::AttributedString title(localizedString("myFlightDetail.title"), bold);
    if (!mMyFlightsArray.empty()) {
        // Copied from the bold attributes, so the count, such as " (3)", keeps the colour and
        // differs only in its font.
        ui::TextAttributes light = bold;
        light.font = ui::Font::fontWithName("Ardane-Light", 17);
        title.append(ui::AttributedString(" (" + std::to_string(mMyFlightsArray.size()) + ")", light));
    }
    titleLabel()->setAttributedText(title);
}

// --- Swiping -------------------------------------------------------------------------------------

void MyFlightDetailContainer::scrollViewDidEndDecelerating(ui::ScrollView& scroll)
{
    const double width = scroll.bounds().size.width;
    // Guards the division by the width and the remainders by the count below.
    if (width <= 0 || mMyFlightsArray.empty())
        return;
    // At a width of 320, an offset of 640 gives 2, 320 gives 1 and 0 gives 0. The fraction is cut
    // off, so 639 still counts as the middle page.
    const int page = int(scroll.contentOffset().x / width);
    const int count = int(mMyFlightsArray.size());
    if (page == 2) {
        mCurrentIndex = (mCurrentIndex + 1) % count;
        std::swap(mCurDetailController, mNextDetailController);  // cur = old next, next = old cur
        std::swap(mNextDetailController, mPrevDetailController); // next = old prev, prev = old cur
        // Only the page that came round needs a flight; the other two already hold theirs. Swiping
        // on from index 3 of 4 makes the index 0 and hands this page flight 1.
        mNextDetailController->setMyFlight(flightAt(mCurrentIndex + 1));
    } else if (page == 0) {
        // The count is added before 1 is taken away, so going back from index 0 of 4 gives 3 and
        // not -1.
        mCurrentIndex = (mCurrentIndex + count - 1) % count;
        std::swap(mCurDetailController, mPrevDetailController);  // cur = old prev, prev = old cur
        std::swap(mPrevDetailController, mNextDetailController); // prev = old next, next = old cur
        mPrevDetailController->setMyFlight(flightAt(mCurrentIndex - 1));
    } else {
        // The swipe was let go and the pager settled back on the middle, so no page changes its
        // role.
        return;
    }
    pageControl->setCurrentPage(mCurrentIndex);
    repositionControllers();
    _updateTitle();
}

void MyFlightDetailContainer::repositionControllers()
{
    const ui::Size size = scrollView->bounds().size;
    int index = 0;
    for (const auto& page : {mPrevDetailController, mCurDetailController, mNextDetailController}) {
        page->view()->setFrame({index * size.width, 0, size.width, size.height});
        ++index;
    }
    // The jump isn't animated: the page swiped to has just been moved into the middle, so the same
    // content stays under the eye.
    scrollView->setContentOffset({size.width, 0}, false);
}

// --- Store ---------------------------------------------------------------------------------------

void MyFlightDetailContainer::_contextDidChangedNotification(const foundation::Notification& notification)
{
    // The handler changes the array and the views without a lock, so a save announced on another
    // thread is logged and dropped.
    if (!foundation::RunLoop::isMainThread()) {
        foundation::logError("-[MyFlightDetailContainer _contextDidChangedNotification:]", "[NSThread isMainThread] == NO");
        return;
    }
    const auto deleted = idsOf(notification.userInfo, store::DeletedObjectsKey);
    const bool lostOne = std::any_of(mMyFlightsArray.begin(), mMyFlightsArray.end(),
                                     [&](const MyFlightRef& flight) { return deleted.count(idOf(flight)) > 0; });
    if (lostOne) {
        // The whole list is read again instead of erasing one entry, so the ring takes over the
        // store's flights and order. No list counts as empty and leads to the request to close.
        mMyFlightsArray = StorageManager::sharedStorageManager().getMyFlights().value_or(std::vector<MyFlightRef>{});
        // The index keeps its position, so the flight now at that place is shown. With 3 flights
        // and index 2, losing one leaves size 2 and sends the index to 0.
        if (mCurrentIndex >= int(mMyFlightsArray.size()))
            mCurrentIndex = 0;
        // Before loading, the outlets aren't connected; the first layout pass then shows the new
        // array.
        if (isViewLoaded())
            _configureView();
        return;
    }
    const auto updated = idsOf(notification.userInfo, store::UpdatedObjectsKey);
    if (updated.empty())
        return;
    // Only the three pages need a refresh, as other flights reach a page when a swipe hands them
    // over. Giving a page its own flight again is what renews it.
    for (const auto& page : {mPrevDetailController, mCurDetailController, mNextDetailController})
        if (page->myFlight() && updated.count(idOf(page->myFlight())))
            page->setMyFlight(page->myFlight());
}

// --- Buttons and the bubble ----------------------------------------------------------------------

void MyFlightDetailContainer::dismissButtonClick()
{
    if (menuViewController())
        dismissController();
    else
        dismissButtonAction();
}

void MyFlightDetailContainer::shareButtonAction()
{
    // Each swipe rotates the pages, so this pointer stands for the flight in view.
    mCurDetailController->shareMyFlight();
}

void MyFlightDetailContainer::handlePan(ui::PanGestureRecognizer& recognizer)
{
    // A pan reports every movement; acting on its start alone keeps hideBubble from writing the
    // defaults all through a drag.
    if (recognizer.state() == ui::GestureRecognizerState::Began)
        hideBubble();
}

void MyFlightDetailContainer::touchesBegan(const ui::TouchSet& touches, const ui::Event& event)
{
    MenuItemViewController::touchesBegan(touches, event);
    hideBubble();
}

void MyFlightDetailContainer::hideBubble()
{
    foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    // Stored before the check below, so the hint counts as seen even when the fade is already
    // running or there is no bubble.
    defaults.setObject(BubbleInfoHiddenKey, true);
    defaults.synchronize();
    if (mIsBubbleAnimating || !bubbleView)
        return;
    // Stays set after the fade, so the bubble fades once at most per container.
    mIsBubbleAnimating = true;
    ui::View* bubble = bubbleView.get();
    // The completion runs after the 0.7 s fade, when the view may be gone, so it holds the bubble
    // weakly and checks it first.
    std::weak_ptr<ui::View> weakBubble = bubbleView;
    ui::Animation::animate(BubbleFadeDuration, [bubble] { bubble->setAlpha(0); }, [weakBubble](bool) {
        if (auto shown = weakBubble.lock())
            shown->setHidden(true);
    });
}
