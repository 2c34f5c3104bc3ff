// The interface file "MyFlightDetailContainer": the top bar with the close button at the left, the
// title and the share button at the right (with their dividers), the paging strip of flight pages
// below, the page dots over its bottom, the no-flights text, and the swipe hint bubble.

#include "flights/MyFlightDetailContainer.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "platform/ui/Nib.h"

namespace {

// Frames in build are computed for this 320 by 568 layout; the autoresizing masks then adapt the
// views that carry one to the real size.
constexpr double Width = 320;
constexpr double Height = 568;

std::shared_ptr<ui::View> divider(ui::View& parent, ui::Rect frame)
{
    auto line = parent.addSubview(std::make_shared<ui::View>(frame));
    line->setBackgroundColor(ui::Color::white(1, 0.15));
    return line;
}

// Only root is returned: the other views hang from it, and the owner's outlets share them. With an
// owner of another class, or none, the cast below yields null and the tree comes back without
// outlets or actions.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = ScreenParts::root({Width, Height});
    auto bar = ScreenTopBar::addTo(*root);

    auto share = bar->addSubview(std::make_shared<ui::Button>(ui::Rect{Width - 50, 0, 50, ScreenTopBar::Height}));
    // The button spans x 270 to 320; the flexible left margin keeps it at the right edge when the
    // bar grows wider.
    share->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    share->setTitle("⋯", ui::ControlStateNormal);
    share->setTitleColor(CustomColor::mintColor(), ui::ControlStateNormal);
    share->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted);
    auto shareDivider = divider(*bar, {Width - 51, 8, 1, ScreenTopBar::Height - 16});
    auto leftDivider = divider(*bar, {50, 8, 1, ScreenTopBar::Height - 16});
    // Unlike the other two dividers this one lies flat, one point high along the bar's bottom
    // edge, whatever its outlet's name suggests.
    auto rightDivider = divider(*bar, {0, ScreenTopBar::Height - 1, Width, 1});

    const double top = ScreenTopBar::Top + ScreenTopBar::Height;
    auto scroll = root->addSubview(std::make_shared<ui::ScrollView>(ui::Rect{0, top, Width, Height - top}));
    scroll->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    scroll->setPagingEnabled(true);
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setAlwaysBounceVertical(false);
    scroll->setBackgroundColor(CustomColor::backgroundColor());

    auto dots = root->addSubview(std::make_shared<ui::PageControl>(ui::Rect{0, Height - 30, Width, 24}));
    dots->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    // The dots lie over the scroll view, from y 538 to 562, so they must let touches through to
    // the pages beneath.
    dots->setUserInteractionEnabled(false);
    dots->setCurrentPageIndicatorTintColor(CustomColor::mintColor());

    auto none = ScreenParts::addEmptyListLabel(*root, {20, top + 40, Width - 40, 60});

    // Added last, so it is drawn over the pages and the dots. It is 240 wide; its text is inset by
    // 12 at each side and by 8 above and below, hence 216 by 74.
    auto bubble = root->addSubview(std::make_shared<ui::View>(ui::Rect{40, top + 150, Width - 80, 90}));
    bubble->setBackgroundColor(CustomColor::customePurpleColor());
    bubble->setCornerRadius(8);
    auto bubbleText = bubble->addSubview(std::make_shared<ui::Label>(ui::Rect{12, 8, Width - 104, 74}));
    bubbleText->setFont(ui::Font::fontWithName("Ardane-Light", 15));
    bubbleText->setTextColor(ui::Color::whiteColor());
    bubbleText->setNumberOfLines(4);
    bubbleText->setTextAlignment(ui::TextAlignment::Center);

    if (auto* pager = dynamic_cast<MyFlightDetailContainer*>(owner)) {
        pager->setTitleLabel(bar->titleLabel());
        pager->setTopSwipeView(bar);
        pager->dismissButton = bar->backButton();
        pager->shareButton = share;
        pager->shareButtonDevidor = shareDivider;
        pager->leftTopBarDevidor = leftDivider;
        pager->rightButtonDevidor = rightDivider;
        pager->scrollView = scroll;
        pager->pageControl = dots;
        pager->noMyFlightsLabel = none;
        pager->bubbleView = bubble;
        pager->bubbleLabel = bubbleText;
        // Both actions hold the pager by plain pointer: the pager keeps the buttons, so an owning
        // pointer in their closures would form a cycle.
        bar->backButton()->addTarget(pager, [pager](ui::Control&) { pager->dismissButtonClick(); },
                                     ui::ControlEventTouchUpInside);
        share->addTarget(pager, [pager](ui::Control&) { pager->shareButtonAction(); }, ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

void registerMyFlightDetailContainerNib()
{
    // Calls after the first find the name registered and do nothing.
    if (!ui::Nib::exists("MyFlightDetailContainer"))
        ui::Nib::registerBuilder("MyFlightDetailContainer", build);
}
