// The interface file "ServicesView": the top bar (title, back, and at its right the information
// button, hidden until the caller shows it) over the list of firms, which has no separators.

#include "transport/ServicesViewController.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

// Draws a ringed letter "i". The 1.5 wide stroke reaches 0.75 beyond the ellipse, which the inset
// of 1 leaves room for. Dot and stem are both 2 wide from x = 10, so they centre on 11, the middle
// of the 22-point picture.
std::shared_ptr<ui::Image> infoMark()
{
    return ui::Image::drawn({22, 22}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setFillColor(CustomColor::mintColor());
        c.setLineWidth(1.5);
        c.strokeEllipse({1, 1, 20, 20});
        c.fillEllipse({10, 5.5, 2, 2});
        c.fillRect({10, 9.5, 2, 7});
    });
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    // An owner of another kind gives null here; the views are still built, but nothing is
    // connected to them.
    auto* screen = dynamic_cast<ServicesViewController*>(owner);
    const ui::Size size = ui::Screen::main().bounds().size;
    auto root = ScreenParts::root(size);
    auto bar = ScreenTopBar::addTo(*root);
    const double side = ScreenTopBar::Height;
    auto info = ScreenParts::addIconButton(*bar, {bar->bounds().size.width - side, 0, side, side}, infoMark());
    // The flexible left margin keeps the button at the right edge when the bar changes width.
    info->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    info->setHidden(true);
    // The list starts where the bar ends and takes the remaining height.
    const double top = ScreenTopBar::Top + ScreenTopBar::Height;
    auto table = ScreenParts::addList(*root, {0, top, size.width, size.height - top});
    table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    table->setBackgroundColor(ui::Color::clearColor());
    if (screen) {
        screen->setTitleLabel(bar->titleLabel());
        screen->setTopSwipeView(bar);
        screen->tableServices = table;
        screen->mInfoButton = info;
        // One object sets the screen as both data source and delegate of the table, and the screen
        // holds it, so the link lasts no longer than the screen.
        screen->tableDelegation = foundation::ScopedDelegation(table, screen, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
        // The handlers capture a bare pointer. A shared one would make a cycle, since the screen
        // itself holds this button.
        info->addTarget(screen, [screen](ui::Control&) { screen->infoTap(); }, ui::ControlEventTouchUpInside);
        bar->backButton()->addTarget(screen, [screen](ui::Control&) { screen->dismissController(); },
                                     ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

void registerServicesViewNib()
{
    // Each new screen calls this, so the check keeps the builder from being registered twice.
    if (!ui::Nib::exists("ServicesView"))
        ui::Nib::registerBuilder("ServicesView", build);
}
