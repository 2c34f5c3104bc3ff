// The interface file "ProductSearchViewController": the search bar at the top, the result list below
// it, the spinner, the no-result line and the footer whose spinner turns while a further page loads.

#include "shopping/ProductSearchViewController.h"

#include "core/ScreenParts.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 320;
constexpr double Height = 568;
constexpr double BarTop = 20;
constexpr double BarHeight = 44;

// Builds the views at a fixed design size and connects them only when the owner is a
// ProductSearchViewController. With another owner, or none, the root is still returned but no
// outlet is set.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = ScreenParts::root({Width, Height});
    auto bar = root->addSubview(std::make_shared<NewCustomSearchBar>(ui::Rect{0, BarTop, Width, BarHeight}));
    // The bar is made 320 wide; the flexible width lets it follow the root when that is resized.
    bar->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    // The bar ends at 20 + 44 = 64, which leaves the list 568 - 64 = 504 high.
    const double top = BarTop + BarHeight;
    auto table = ScreenParts::addList(*root, {0, top, Width, Height - top});
    auto loading = root->addSubview(
        std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge));
    // The centre is (160, 184), within the no-result line's area from 164 to 224.
    loading->setCenter({Width / 2, top + 120});
    loading->setHidesWhenStopped(true);
    auto noResult = ScreenParts::addEmptyListLabel(*root, {20, top + 100, Width - 40, 60});

    // The footer is not a subview of the root, so the screen's outlet has to keep it alive after
    // this function returns.
    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, Width, ProductSearchViewController::FooterHeight});
    footer->setBackgroundColor(ui::Color::clearColor());
    auto spinner = footer->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::White));
    spinner->setCenter({Width / 2, ProductSearchViewController::FooterHeight / 2});
    spinner->setHidesWhenStopped(true);

    if (auto* screen = dynamic_cast<ProductSearchViewController*>(owner)) {
        screen->setView(root);
        screen->customSearchBarView = bar;
        screen->mTable = table;
        screen->noResultLabel = noResult;
        screen->mLoading = loading;
        screen->mLoadingCells = spinner;
        screen->footer = footer;
        screen->tableDelegation =
            foundation::ScopedDelegation(table, screen, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
    }
    return {root};
}

} // namespace

void registerProductSearchViewControllerNib()
{
    // The check lets this be called repeatedly without registering a second builder.
    if (!ui::Nib::exists("ProductSearchViewController"))
        ui::Nib::registerBuilder("ProductSearchViewController", build);
}
