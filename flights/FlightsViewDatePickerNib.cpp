// The interface file "FlightsViewDatePicker": a dark panel with the finish button at the top right
// and the wheel below it, in white text.

#include "flights/FlightsViewDatePicker.h"

#include "core/CustomColor.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 320;
constexpr double BarHeight = 44;
constexpr double WheelHeight = 216;

// Gives back the panel unconnected unless the owner is a FlightsViewDatePicker; then the three
// outlets and the button's action are set too.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    // 44 + 216 = 260 points high, the height of the frame the board's interface file gives the
    // picker.
    auto container = std::make_shared<ui::View>(ui::Rect{0, 0, Width, BarHeight + WheelHeight});
    container->setBackgroundColor(CustomColor::topBarColor());
    container->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    auto finish = container->addSubview(std::make_shared<ui::Button>(ui::Rect{Width - 100, 0, 100, BarHeight}));
    finish->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    finish->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 16));
    finish->setTitleColor(CustomColor::mintColor(), ui::ControlStateNormal);
    finish->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted);

    auto wheel = container->addSubview(std::make_shared<ui::PickerView>(ui::Rect{0, BarHeight, Width, WheelHeight}));
    // The flexible top margin with a fixed height keeps the wheel at the panel's bottom edge when
    // the panel grows; extra height goes above it.
    wheel->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    wheel->setTextColor(ui::Color::whiteColor());
    wheel->setBackgroundColor(CustomColor::backgroundColor());

    if (auto* picker = dynamic_cast<FlightsViewDatePicker*>(owner)) {
        picker->setContainerView(container);
        picker->setFinishButton(finish);
        picker->setPickerView(wheel);
        // The action holds a plain pointer to the picker, so the button must not fire once the
        // picker is gone.
        finish->addTarget(picker, [picker](ui::Control&) { picker->closeTouched(); }, ui::ControlEventTouchUpInside);
    }
    return {container};
}

} // namespace

void registerFlightsViewDatePickerNib()
{
    // The board's builder calls this each time it builds a view, so a name already registered is
    // left alone.
    if (!ui::Nib::exists("FlightsViewDatePicker"))
        ui::Nib::registerBuilder("FlightsViewDatePicker", build);
}
