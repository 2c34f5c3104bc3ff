// The interface file "NotificationSettingsCell": the title at the left, the switch at the right, on
// the screen grey.

#include "flights/NotificationSettingsCell.h"

#include "core/CustomColor.h"
#include "platform/ui/Nib.h"

namespace {

// The row is laid out at this width; wider rows rely on the autoresizing mask below.
constexpr double Width = 320;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<NotificationSettingsCell>();
    cell->setFrame({0, 0, Width, NotificationSettingsCell::Height});
    cell->setBackgroundColor(CustomColor::backgroundColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    ui::View& content = *cell->contentView();

    const double switchTop = (NotificationSettingsCell::Height - ui::Switch::DefaultSize.height) / 2;
    // The width leaves 15 points at each edge and 10 between title and switch. With a switch of
    // width w, the title ends at 295 - w and the switch starts at 305 - w.
    auto title = content.addSubview(std::make_shared<ui::Label>(
        ui::Rect{15, 0, Width - 30 - ui::Switch::DefaultSize.width - 10, NotificationSettingsCell::Height}));
    title->setFont(ui::Font::fontWithName("Ardane-Regular", 15));
    title->setTextColor(ui::Color::whiteColor());
    title->setAdjustsFontSizeToFitWidth(true);
    auto toggle = content.addSubview(
        std::make_shared<ui::Switch>(ui::Rect{Width - 15 - ui::Switch::DefaultSize.width, switchTop, 0, 0}));
    // A flexible left margin keeps the switch at the right edge when the row grows.
    toggle->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    toggle->setOnTintColor(CustomColor::switchOnColor());

    cell->titleLabel = title;
    cell->toggleSwitch = toggle;
    // A plain pointer, because the cell owns the switch: a shared one in its handler would form a
    // cycle and keep both alive.
    auto* row = cell.get();
    toggle->addTarget(row, [row](ui::Control&) { row->settingChanged(); }, ui::ControlEventValueChanged);
    return {cell};
}

} // namespace

void registerNotificationSettingsCellNib()
{
    // A repeated call changes nothing.
    if (!ui::Nib::exists("NotificationSettingsCell"))
        ui::Nib::registerBuilder("NotificationSettingsCell", build);
}
