// The interface file "MyFlightView": the top bar with the back button, the title and the edit
// button at its right end, the list of tracked flights below it, and the no-flights text over the
// list's top, and the push switch bar along the bottom, inset in a bar of its colour.

#include "flights/MyFlightViewController.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "flights/MyFlightsCell.h"
#include "flights/NotificationSwitcherView.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 320;
constexpr double Height = 568;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = ScreenParts::root({Width, Height});

    auto bar = ScreenTopBar::addTo(*root);
    bar->titleLabel()->setTag(1);
    auto edit = bar->addSubview(std::make_shared<ui::Button>(ui::Rect{Width - 54, 7, 48, 30}));
    edit->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    edit->setTitleColor(CustomColor::mintColor(), ui::ControlStateNormal);
    edit->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted);

    const double top = ScreenTopBar::Top + ScreenTopBar::Height;
    constexpr double SwitcherHeight = 44;
    auto table = ScreenParts::addList(*root, {0, top, Width, Height - top - SwitcherHeight});
    table->setRowHeight(MyFlightsCell::Height);

    auto none = ScreenParts::addEmptyListLabel(*root, {20, top + 40, Width - 40, 60});

    // The switch bar hugs its title and switch from its own left edge, so it stands inset in a
    // bottom bar of its colour: the title keeps clear of the screen's edge.
    constexpr double SwitcherInset = 14;
    auto bottomBar =
        root->addSubview(std::make_shared<ui::View>(ui::Rect{0, Height - SwitcherHeight, Width, SwitcherHeight}));
    bottomBar->setBackgroundColor(CustomColor::topBarColor());
    bottomBar->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    auto switcher = bottomBar->addSubview(
        NotificationSwitcherView::fromInterfaceFile({SwitcherInset, 0, Width - SwitcherInset, SwitcherHeight}));
    switcher->setAutoresizingMask(ui::AutoresizingFlexibleWidth);

    if (auto* list = dynamic_cast<MyFlightViewController*>(owner)) {
        list->setTitleLabel(bar->titleLabel());
        list->setTopSwipeView(bar);
        list->mTable = table;
        list->editButton = edit;
        list->textNoFlight = none;
        list->notificationSwitcherView = switcher;
        bar->backButton()->addTarget(list, [list](ui::Control&) { list->dismissController(); },
                                     ui::ControlEventTouchUpInside);
        edit->addTarget(list, [list](ui::Control&) { list->editClick(); }, ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

void registerMyFlightViewNib()
{
    if (!ui::Nib::exists("MyFlightView"))
        ui::Nib::registerBuilder("MyFlightView", build);
}
