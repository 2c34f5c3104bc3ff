// The interface file "DutyFreeProductsViewController": the top bar with back, the shopping-list
// row, the product list, the spinner, the no-result line and the footer whose spinner turns while
// a further page loads.

#include "shopping/DutyFreeProductsViewController.h"

#include "shopping/DutyFreeScreenParts.h"
#include "platform/ui/Nib.h"

namespace {

// Builds the view tree and, for the right kind of owner, wires it up in the same pass. Only the
// root is returned. The footer is not part of that tree, so the screen's own pointer is what keeps
// it and its spinner alive after this function ends.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto parts = DutyFreeScreenParts::build(DutyFreeScreenParts::None);
    auto footer = std::make_shared<ui::View>(
        ui::Rect{0, 0, DutyFreeScreenParts::Width, DutyFreeProductsViewController::FooterHeight});
    footer->setBackgroundColor(ui::Color::clearColor());
    auto spinner = footer->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::White));
    spinner->setCenter({DutyFreeScreenParts::Width / 2, DutyFreeProductsViewController::FooterHeight / 2});
    spinner->setHidesWhenStopped(true);

    // The cast gives null for a null owner or one of another class. The tree is then still built
    // and returned, but with no outlets set and no button handlers.
    if (auto* screen = dynamic_cast<DutyFreeProductsViewController*>(owner)) {
        screen->setView(parts.root);
        screen->setTitleLabel(parts.bar->titleLabel());
        screen->mTable = parts.table;
        screen->countProducts = parts.countProducts;
        screen->noteLabel = parts.noteLabel;
        screen->note = parts.note;
        screen->noResultLabel = parts.noResultLabel;
        screen->mLoading = parts.loading;
        screen->mLoadingCells = spinner;
        screen->footer = footer;
        // Kept in a member because a scoped object ends with its scope: as a local it would last
        // only to the end of this block.
        screen->tableDelegation =
            foundation::ScopedDelegation(parts.table, screen, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
        parts.bar->backButton()->addTarget(screen, [screen](ui::Control&) { screen->backClick(); },
                                           ui::ControlEventTouchUpInside);
        parts.listButton->addTarget(screen, [screen](ui::Control&) { screen->openListClick(); },
                                    ui::ControlEventTouchUpInside);
    }
    return {parts.root};
}

} // namespace

void registerDutyFreeProductsViewControllerNib()
{
    // The check lets this be called repeatedly: a builder already registered under the name stays
    // in place.
    if (!ui::Nib::exists("DutyFreeProductsViewController"))
        ui::Nib::registerBuilder("DutyFreeProductsViewController", build);
}
