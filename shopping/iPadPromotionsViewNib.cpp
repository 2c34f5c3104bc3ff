// The interface file "iPadPromotionsView": the top bar with the side-menu button and the title,
// the card grid below it (its layout comes from the screen), the no-connection line in its middle,
// and the loading indicator (a dimmed cover with a spinner) that the screen lays over itself.

#include "shopping/iPadPromotionsViewController.h"

#include "core/ScreenParts.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "shopping/TabletTopBar.h"

namespace {

// Lays the screen out for the fixed tablet size and, when the owner is the promotions screen,
// hands it the views as outlets. With another owner, or none, the views are built but nothing is
// linked.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    const ui::Size size = ui::Screen::TabletSize;
    auto root = ScreenParts::root(size);
    const auto [bar, menu, title] = TabletTopBar::add(*root, size.width);

    // The grid takes all the height under the bar: if the bar ended at 64 on a screen 1024 high,
    // the grid would be 960 high.
    const double top = bar->frame().maxY();
    auto grid = root->addSubview(std::make_shared<ui::CollectionView>(
        ui::Rect{0, top, size.width, size.height - top}, std::make_shared<ui::CollectionViewFlowLayout>()));
    grid->setBackgroundColor(ui::Color::clearColor());
    grid->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    grid->setAlwaysBounceVertical(true);
    auto noConnection = ScreenParts::addEmptyListLabel(*root, {100, top + 200, size.width - 200, 80});

    // The indicator is not added to the root. The screen's outlet alone keeps it alive until
    // showIndicator lays it on top.
    auto indicator = std::make_shared<ui::View>(ui::Rect{{0, 0}, size});
    indicator->setBackgroundColor(ui::Color::blackColor().withAlpha(0.4));
    indicator->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    auto spinner = indicator->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge));
    spinner->setCenter({size.width / 2, size.height / 2});
    // With all four margins flexible the spinner stays in the middle when the cover is resized.
    spinner->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin
                                 | ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin);
    spinner->startAnimating();

    if (auto* screen = dynamic_cast<iPadPromotionsViewController*>(owner)) {
        screen->setView(root);
        screen->setTitleLabel(title);
        screen->labelTitle = title;
        screen->labelNoConnection = noConnection;
        screen->viewIndicator = indicator;
        screen->collectionView = grid;
        // This has to follow the creation of the grid, whose data source and delegate both become
        // the screen.
        screen->collectionDelegation =
            foundation::ScopedDelegation(grid, screen, &ui::CollectionView::setDataSource, &ui::CollectionView::setDelegate);
        // The handler holds a plain pointer, so the button inside the screen's view does not own
        // the screen in turn.
        menu->addTarget(screen, [screen](ui::Control&) { screen->menuButtonPressed(); }, ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

void registeriPadPromotionsViewNib()
{
    // The screen's constructor calls this for each instance; the check leaves a builder that is
    // already registered in place.
    if (!ui::Nib::exists("iPadPromotionsView"))
        ui::Nib::registerBuilder("iPadPromotionsView", build);
}
