// The interface file "iPadServicesView": the panel over the whole tablet screen with its box in
// the middle: the title, the information button with the divider to its right, the close button,
// and below them the list of firms (shown) and the notice (hidden) in the same place.

#include "transport/iPadServicesView.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 768, Height = 1024;
constexpr double BoxWidth = 460, BoxHeight = 620;
constexpr double Margin = 24, BarHeight = 56;

std::shared_ptr<ui::Image> infoMark()
{
    // The ring is inset by 1 so that its 1.5-point line, half of it outside the path, stays within
    // the image (1 - 0.75 = 0.25). The dot and the stem share one left edge and width, so they
    // line up.
    return ui::Image::drawn({26, 26}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setFillColor(CustomColor::mintColor());
        c.setLineWidth(1.5);
        c.strokeEllipse({1, 1, 24, 24});
        c.fillEllipse({12, 6.5, 2.4, 2.4});
        c.fillRect({12, 11, 2.4, 9});
    });
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto panel = std::make_shared<iPadServicesView>(ui::Rect{0, 0, Width, Height});
    panel->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    // Centred: (768 - 460) / 2 = 154 from the left and (1024 - 620) / 2 = 202 from the top. Only
    // the margins are flexible, so the box keeps its size and stays in the middle when the panel
    // is resized.
    auto box = panel->addSubview(
        std::make_shared<ui::View>(ui::Rect{(Width - BoxWidth) / 2, (Height - BoxHeight) / 2, BoxWidth, BoxHeight}));
    box->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin
                             | ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin);

    // The bar's parts must not overlap: the title runs from 24 to 334, the info button from 344 to
    // 388, the divider stands at 394 and the close button runs from 400 to 450.
    auto title = box->addSubview(std::make_shared<ui::Label>(ui::Rect{Margin, 14, BoxWidth - 150, 30}));
    title->setTextColor(ui::Color::whiteColor());
    auto info = ScreenParts::addIconButton(*box, {BoxWidth - 116, 8, 44, 40}, infoMark());
    auto divider = ScreenParts::addRule(*box, {BoxWidth - 66, 14, 1, 28});
    auto close = box->addSubview(std::make_shared<ui::Button>(ui::Rect{BoxWidth - 60, 8, 50, 40}));
    close->setTitle("\u2715", ui::ControlStateNormal);
    close->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    ScreenParts::addRule(*box, {Margin, BarHeight, BoxWidth - 2 * Margin, 1});

    // Starts 8 below the rule and ends 16 above the bottom of the box: 64 + 540 = 604 of 620.
    const ui::Rect body{0, BarHeight + 8, BoxWidth, BoxHeight - BarHeight - 24};
    auto table = box->addSubview(std::make_shared<ui::TableView>(body));
    table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    table->setBackgroundColor(ui::Color::clearColor());
    auto message = box->addSubview(std::make_shared<ui::Label>(
        ui::Rect{Margin, body.origin.y + 8, BoxWidth - 2 * Margin, 150}));
    message->setFont(ui::Font::fontWithName("Ardane-Regular", 16));
    message->setTextColor(ui::Color::whiteColor());
    message->setBackgroundColor(ui::Color::clearColor());
    message->setNumberOfLines(0);
    message->setTextAlignment(ui::TextAlignment::Left);
    // Has to start hidden while the list is shown, as infoTap copies this flag to the list before
    // flipping it.
    message->setHidden(true);

    panel->setBackgroundView(box);
    panel->setTitleLabel(title);
    panel->setCloseButton(close);
    panel->labelTitle = title;
    panel->messageLabel = message;
    panel->tableServices = table;
    panel->infoButton = info;
    panel->rightDevidor = divider;

    // A bare pointer, since the panel owns the buttons and a shared one in their closures would
    // form a cycle.
    iPadServicesView* target = panel.get();
    panel->tableDelegation = foundation::ScopedDelegation(table, target, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
    info->addTarget(target, [target](ui::Control&) { target->infoTap(); }, ui::ControlEventTouchUpInside);
    close->addTarget(target, [target](ui::Control&) { target->buttonClosePressed(); }, ui::ControlEventTouchUpInside);
    // Runs after the outlets and actions are set, and starts the fade-in.
    panel->awakeFromNib();
    return {panel};
}

} // namespace

void registeriPadServicesViewNib()
{
    // loadFromNib calls this for each panel, so a name already registered is left alone.
    if (!ui::Nib::exists("iPadServicesView"))
        ui::Nib::registerBuilder("iPadServicesView", build);
}
