// The interface file "iPadMyFlightsLisController": a bar below the status bar with the close cross
// at the left, the title in the middle and the edit button at the right; the tracked flights below
// it, one tall row each, and the no-flights text over the list's top.

#include "flights/iPadMyFlightsLisController.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "flights/iPadMyFlightCell.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 768;
constexpr double Height = 1024;
constexpr double StatusBar = 20;
constexpr double BarHeight = 44;

// The strokes end 2 points inside the 18-point square, which leaves room for the ends of the
// 2-point lines.
std::shared_ptr<ui::Image> cross()
{
    return ui::Image::drawn({18, 18}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setLineWidth(2);
        c.strokeLine({2, 2}, {16, 16});
        c.strokeLine({16, 2}, {2, 16});
    });
}

// Frames are laid out for a 768 by 1024 screen, and the autoresizing masks adapt the bar, title
// and edit button to other widths. The views are built first and connected to the owner last.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = ScreenParts::root({Width, Height});

    auto bar = root->addSubview(std::make_shared<ui::View>(ui::Rect{0, StatusBar, Width, BarHeight}));
    bar->setBackgroundColor(CustomColor::topBarColor());
    bar->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    // Insets of 120 on both sides keep the title centred and clear of the buttons: it spans 120 to
    // 648, while the cross ends at 50 and the edit button starts at 672.
    auto title = bar->addSubview(std::make_shared<ui::Label>(ui::Rect{120, 0, Width - 240, BarHeight}));
    title->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    title->setTextColor(ui::Color::whiteColor());
    title->setBackgroundColor(ui::Color::clearColor());
    title->setTextAlignment(ui::TextAlignment::Center);
    auto close = bar->addSubview(std::make_shared<ui::Button>(ui::Rect{6, 0, BarHeight, BarHeight}));
    close->setImage(cross(), ui::ControlStateNormal);
    // The right edge is at 672 + 84 = 756, and the flexible left margin keeps that 12-point gap
    // when the bar widens.
    auto edit = bar->addSubview(std::make_shared<ui::Button>(ui::Rect{Width - 96, 7, 84, 30}));
    edit->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    edit->setTitleColor(CustomColor::mintColor(), ui::ControlStateNormal);
    edit->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted);

    const double top = StatusBar + BarHeight;
    auto table = ScreenParts::addList(*root, {0, top, Width, Height - top});
    table->setRowHeight(iPadMyFlightCell::Height);
    // Added after the table so that it lies on top of it.
    auto none = ScreenParts::addEmptyListLabel(*root, {40, top + 60, Width - 80, 60});

    // With an owner of another type, or none, the views are still returned but nothing is
    // connected.
    if (auto* list = dynamic_cast<iPadMyFlightsLisController*>(owner)) {
        list->setView(root);
        list->setTitleLabel(title);
        list->tableView = table;
        list->noFlightsLabel = none;
        list->editButton = edit;
        list->tableDelegation =
            foundation::ScopedDelegation(table, list, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
        // The action captures a plain pointer, so the button does not keep the controller alive
        // through it.
        close->addTarget(list, [list](ui::Control&) { list->closeButtonAction(); }, ui::ControlEventTouchUpInside);
        edit->addTarget(list, [list](ui::Control&) { list->editButtonAction(); }, ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

void registeriPadMyFlightsLisControllerNib()
{
    // A repeated call leaves the builder already registered under this name in place.
    if (!ui::Nib::exists("iPadMyFlightsLisController"))
        ui::Nib::registerBuilder("iPadMyFlightsLisController", build);
}
