// The interface file "QuotasViewController": the top bar with its back chevron closing the screen
// and the title, the allowance list below it, and the footer holding the duty-free button.

#include "shopping/QuotasViewController.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 320;
constexpr double Height = 568;
// The screen copies this height into the table's section footer height, so a change here moves
// both.
constexpr double ButtonViewHeight = 70;

// The views are built for whatever owner is given, but outlets and taps are connected only when it
// is a QuotasViewController.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = ScreenParts::root({Width, Height});
    auto bar = ScreenTopBar::addTo(*root);
    const double top = ScreenTopBar::Top + ScreenTopBar::Height;
    auto table = ScreenParts::addList(*root, {0, top, Width, Height - top});

    // Left out of the root view on purpose: the screen's outlet holds it, and it appears only as
    // the table's footer.
    auto buttonView = std::make_shared<ui::View>(ui::Rect{0, 0, Width, ButtonViewHeight});
    buttonView->setBackgroundColor(ui::Color::clearColor());
    // Centred in the footer: 20 points on either side leave 280 of 320, and 13 + 44 + 13 fills the
    // height of 70.
    auto button = buttonView->addSubview(std::make_shared<ui::Button>(ui::Rect{20, 13, Width - 40, 44}));
    button->setBackgroundColor(CustomColor::customePurpleColor());
    button->setTitleColor(ui::Color::whiteColor());
    button->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 17));
    button->setAutoresizingMask(ui::AutoresizingFlexibleWidth);

    if (auto* screen = dynamic_cast<QuotasViewController*>(owner)) {
        screen->setView(root);
        screen->setTitleLabel(bar->titleLabel());
        // The bar's own label, so a text set through mTitle changes the title in the bar.
        screen->mTitle = bar->titleLabel();
        screen->tableView = table;
        screen->buttonView = buttonView;
        screen->dutyFreeButton = button;
        screen->tableDelegation =
            foundation::ScopedDelegation(table, screen, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
        // The handlers capture a plain pointer; a shared one would let the screen's own views keep
        // the screen alive.
        bar->backButton()->addTarget(screen, [screen](ui::Control&) { screen->closeClick(); },
                                     ui::ControlEventTouchUpInside);
        button->addTarget(screen, [screen](ui::Control&) { screen->dutyFreeClick(); }, ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

void registerQuotasViewControllerNib()
{
    // Each new screen calls this, so the name is registered only the first time.
    if (!ui::Nib::exists("QuotasViewController"))
        ui::Nib::registerBuilder("QuotasViewController", build);
}
