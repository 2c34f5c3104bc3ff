#pragma once
// The detail pages of the tracked flights in an endless ring, swiped sideways one flight at a time,
// opened from the list's row (presented) or the home's tracked-flight box (as the home's child).
// Three pages are made once and handed flight after flight; the pager follows the main store's
// saves (a deleted flight leaves the ring, a changed one refreshes its page) and, with no flight
// left, says so and asks once to be closed. A hint bubble explains the swipe until the first touch
// ever. Main thread only; made with std::make_shared; it stops observing when freed.

#include "core/MenuItemViewController.h"
#include "core/MyFlight.h"
#include "core/TitleLabel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <memory>
#include <vector>

class MyFlightDetailController;

class MyFlightDetailContainer : public MenuItemViewController, public ui::ScrollViewDelegate {
public:
    static constexpr const char* BubbleInfoHiddenKey = "kBubbleInfoHiddenKey";
    static constexpr double BubbleFadeDuration = 0.7;

    // The flights in the order given; `startIndex` is the page shown first.
    MyFlightDetailContainer(std::vector<MyFlightRef> flights, int startIndex);
    ~MyFlightDetailContainer() override;

    // Set by the opener; nothing here depends on it.
    void setPresentedFromHome(bool presentedFromHome) { mPresentedFromHome = presentedFromHome; }
    bool presentedFromHome() const { return mPresentedFromHome; }

    const std::vector<MyFlightRef>& myFlightsArray() const { return mMyFlightsArray; }
    int currentIndex() const { return mCurrentIndex; }
    const std::shared_ptr<MyFlightDetailController>& prevDetailController() const { return mPrevDetailController; }
    const std::shared_ptr<MyFlightDetailController>& curDetailController() const { return mCurDetailController; }
    const std::shared_ptr<MyFlightDetailController>& nextDetailController() const { return mNextDetailController; }
    bool isBubbleAnimating() const { return mIsBubbleAnimating; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidAppear(bool animated) override;
    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

    // The close button: back to the home screen, or out of the presentation from the list.
    void dismissButtonClick();
    // The middle page's action sheet.
    void shareButtonAction();
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    void hideBubble();
    void handlePan(ui::PanGestureRecognizer& recognizer);

    // --- Outlets (connected by the interface file) ---
    std::shared_ptr<ui::PageControl> pageControl;
    std::shared_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<ui::Button> dismissButton, shareButton;
    std::shared_ptr<ui::View> shareButtonDevidor, leftTopBarDevidor, rightButtonDevidor;
    std::shared_ptr<ui::Label> noMyFlightsLabel;
    std::shared_ptr<ui::View> bubbleView;
    std::shared_ptr<ui::Label> bubbleLabel;

private:
    void _configureView();
    void _updateTitle();
    void repositionControllers();
    void _contextDidChangedNotification(const foundation::Notification& notification);
    const MyFlightRef& flightAt(int index) const;
    // Adds the page as a child with its appearance calls, once.
    void adoptPage(const std::shared_ptr<MyFlightDetailController>& page);

    std::vector<MyFlightRef> mMyFlightsArray;
    int mCurrentIndex;
    bool mPresentedFromHome = false;
    bool mIsBubbleAnimating = false;
    bool mCloseRequested = false;
    std::shared_ptr<MyFlightDetailController> mPrevDetailController, mCurDetailController, mNextDetailController;
    foundation::ObserverTokenRef mSaveToken;
    std::shared_ptr<ui::PanGestureRecognizer> mViewPan, mTablePan;
    std::shared_ptr<ui::TapGestureRecognizer> mViewTap;
    ui::PanGestureRecognizer* mWatchedTablePan = nullptr;
    foundation::ScopedDelegation mScrollDelegation;
    std::vector<foundation::ScopedDelegation> mPageDelegations;
};

// The builder of the interface file "MyFlightDetailContainer" (see MyFlightDetailContainerNib.cpp).
void registerMyFlightDetailContainerNib();
