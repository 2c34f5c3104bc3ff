// The interface file "DutyFreeShoppingListViewController": the top bar with its back chevron
// closing the list and a share button, the list's title and count, the products, and the bar at the
// bottom holding the button that empties the list.

#include "shopping/DutyFreeShoppingListViewController.h"

#include "core/CustomColor.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"
#include "shopping/DutyFreeScreenParts.h"

namespace {

// Sets both the space handed to the shared screen parts and the frame of the bar itself, so
// changing it here keeps the two in step.
constexpr double EmptyBarHeight = 56;

// A box with an arrow leaving it upwards.
std::shared_ptr<ui::Image> sharePicture()
{
    // The box's top edge is left open from x 7 to x 15, so the arrow's shaft at x 11 can run from
    // y 15 inside the box up to its tip at y 2.
    return ui::Image::drawn({22, 24}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setLineWidth(2);
        c.strokeLine({11, 2}, {11, 15});
        c.strokeLine({6, 7}, {11, 2});
        c.strokeLine({16, 7}, {11, 2});
        c.strokeLine({7, 10}, {3, 10});
        c.strokeLine({3, 10}, {3, 22});
        c.strokeLine({3, 22}, {19, 22});
        c.strokeLine({19, 22}, {19, 10});
        c.strokeLine({19, 10}, {15, 10});
    });
}

// The views are made for whatever owner is given, but outlets and actions are connected only when
// the owner is the shopping list screen.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    using Parts = DutyFreeScreenParts;
    auto parts = Parts::build(Parts::None, EmptyBarHeight);
    parts.listButton->setUserInteractionEnabled(false); // the list is open already
    parts.note->setHidden(true);

    // Placed against the right edge, 44 wide; the flexible left margin keeps it there when the bar
    // grows wider than the design width.
    auto share = parts.bar->addSubview(std::make_shared<ui::Button>(ui::Rect{Parts::Width - 44, 0, 44, ScreenTopBar::Height}));
    share->setImage(sharePicture(), ui::ControlStateNormal);
    share->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);

    // The flexible top margin holds the bar to the bottom edge when the root view is resized,
    // while its height stays as built.
    auto emptyBar = parts.root->addSubview(
        std::make_shared<ui::View>(ui::Rect{0, Parts::Height - EmptyBarHeight, Parts::Width, EmptyBarHeight}));
    emptyBar->setBackgroundColor(ui::Color::rgb255(25, 25, 25));
    emptyBar->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    // The margins are 20 at each side and 8 above and below: 8 + 40 + 8 fills the bar's height of
    // 56.
    auto empty = emptyBar->addSubview(std::make_shared<ui::Button>(ui::Rect{20, 8, Parts::Width - 40, 40}));
    empty->setBackgroundColor(CustomColor::customePurpleColor());
    empty->setTitleColor(ui::Color::whiteColor());
    empty->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 17));
    empty->setAutoresizingMask(ui::AutoresizingFlexibleWidth);

    // The cast gives null for a missing owner or one of another class, and then the views go back
    // without any wiring.
    if (auto* screen = dynamic_cast<DutyFreeShoppingListViewController*>(owner)) {
        screen->setView(parts.root);
        screen->setTitleLabel(parts.bar->titleLabel());
        screen->mTable = parts.table;
        screen->noteLabel = parts.noteLabel;
        screen->countProducts = parts.countProducts;
        screen->noteImage = parts.note;
        screen->shareButton = share;
        screen->emptyButton = empty;
        screen->emptyButtonView = emptyBar;
        // Makes the screen both data source and delegate of the table in one object that the
        // screen itself holds.
        screen->tableDelegation =
            foundation::ScopedDelegation(parts.table, screen, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
        // The actions hold a plain pointer, because a shared one would let a button inside the
        // screen's own view keep that screen alive.
        parts.bar->backButton()->addTarget(screen, [screen](ui::Control&) { screen->closeClick(); },
                                           ui::ControlEventTouchUpInside);
        share->addTarget(screen, [screen](ui::Control&) { screen->shareClick(); }, ui::ControlEventTouchUpInside);
        empty->addTarget(screen, [screen](ui::Control&) { screen->emptyNoteClick(); }, ui::ControlEventTouchUpInside);
    }
    return {parts.root};
}

} // namespace

// May be called repeatedly: the name is looked up first, so the builder is registered once.
void registerDutyFreeShoppingListViewControllerNib()
{
    if (!ui::Nib::exists("DutyFreeShoppingListViewController"))
        ui::Nib::registerBuilder("DutyFreeShoppingListViewController", build);
}
