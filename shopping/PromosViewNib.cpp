// The interface file "PromosView": the top bar with the back button and the title, and below it
// the one-column card grid (a plain flow: 10 pt around and between the cards), the no-connection
// line in its middle and the spinner.

#include "shopping/PromosViewController.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

// Sizes the views from the current screen, not from a fixed design size. The no-connection line
// and the spinner are added after the grid and so lie above it.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    const ui::Size size = ui::Screen::main().bounds().size;
    auto root = ScreenParts::root(size);
    auto bar = ScreenTopBar::addTo(*root);
    const double top = bar->frame().maxY();
    const ui::Rect gridFrame{0, top, size.width, size.height - top};

    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    // Insets of 10 on both sides leave the screen width less 20, exactly the card width of
    // PromotionGrid::phone: 300 on a 320 pt screen. That gives one card to a row; wider insets
    // would leave too little room for it.
    layout->setSectionInset({10, 10, 10, 10});
    layout->setMinimumLineSpacing(10);
    layout->setMinimumInteritemSpacing(10);
    auto grid = root->addSubview(std::make_shared<ui::CollectionView>(gridFrame, layout));
    grid->setBackgroundColor(ui::Color::clearColor());
    grid->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    // The grid can be pulled even when its cards do not fill it.
    grid->setAlwaysBounceVertical(true);

    auto noConnection = ScreenParts::addEmptyListLabel(*root, {20, top + 100, size.width - 40, 60});
    noConnection->setText(foundation::localizedString("No internet connection."));
    auto spinner = root->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge));
    // The middle of the area below the bar: with a bar ending at 64 on a 568 pt screen, 64 + 504 /
    // 2 = 316.
    spinner->setCenter({size.width / 2, top + (size.height - top) / 2});
    spinner->setHidesWhenStopped(true);

    if (auto* screen = dynamic_cast<PromosViewController*>(owner)) {
        screen->setView(root);
        // The bar's one title label serves both the base class and the screen's own mTitle.
        screen->setTitleLabel(bar->titleLabel());
        screen->setTopSwipeView(bar);
        screen->mTitle = bar->titleLabel();
        screen->mNoConnection = noConnection;
        screen->mLoad = spinner;
        screen->collectionView = grid;
        screen->collectionDelegation =
            foundation::ScopedDelegation(grid, screen, &ui::CollectionView::setDataSource, &ui::CollectionView::setDelegate);
        // The handler holds a plain pointer: a shared one would make a cycle from screen to view
        // to button and back, and the screen would never be freed.
        bar->backButton()->addTarget(screen, [screen](ui::Control&) { screen->dismissController(); },
                                     ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

void registerPromosViewNib()
{
    if (!ui::Nib::exists("PromosView"))
        ui::Nib::registerBuilder("PromosView", build);
}
