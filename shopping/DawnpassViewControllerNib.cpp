// The interface file "DawnpassViewController": the offer below the shared top bar, its button at
// the top the screen keeps in topButtonConstraint (60 pt into the offer) and the offer's text
// under the button. Sized to the screen the program shows on, phone or tablet.

#include "core/CustomColor.h"
#include "core/ScreenTopBar.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Font.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "shopping/DawnpassViewController.h"

namespace {

// Measured from the offer view's own top, not the screen's, because the button is a subview of the
// offer.
constexpr double TopButtonConstraint = 60;
constexpr double ButtonWidth = 240;
constexpr double ButtonHeight = 48;

// Runs when the interface file is loaded. The views are built and returned whatever the owner is;
// only the outlets and the button's action depend on its class.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    const ui::Size screen = ui::Screen::main().bounds().size;
    const double top = ScreenTopBar::Top + ScreenTopBar::Height;
    // The offer starts where the bar ends and takes the height that is left, so everything inside
    // it is placed without counting the bar again.
    auto offer = std::make_shared<ui::View>(ui::Rect{0, top, screen.width, screen.height - top});
    offer->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    // Centred by hand: on a screen 320 pt wide the left edge is (320 - 240) / 2 = 40. The two
    // flexible margins then keep it centred when the offer's width changes.
    auto button = offer->addSubview(std::make_shared<ui::Button>(
        ui::Rect{(screen.width - ButtonWidth) / 2, TopButtonConstraint, ButtonWidth, ButtonHeight}));
    button->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin);
    button->setBackgroundColor(CustomColor::customePurpleColor());
    button->setCornerRadius(4);
    button->setTitle(foundation::localizedString("dawnpass.button"), ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);

    // Leaves 20 pt at each side up to a width of 480: a 320 pt screen gives 280, a 768 pt screen
    // gives 480 with 144 pt at each side. The label's top is 60 + 48 + 20 = 128.
    const double textWidth = std::min(screen.width - 40, 480.0);
    auto text = offer->addSubview(std::make_shared<ui::Label>(
        ui::Rect{(screen.width - textWidth) / 2, TopButtonConstraint + ButtonHeight + 20, textWidth, 120}));
    text->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin);
    text->setFont(ui::Font::systemFontOfSize(15));
    text->setTextColor(ui::Color::whiteColor());
    text->setTextAlignment(ui::TextAlignment::Center);
    // Zero means no limit on lines, so the text wraps within the label's 120 pt.
    text->setNumberOfLines(0);
    text->setText(foundation::localizedString("dawnpass.text"));

    if (auto* screenController = dynamic_cast<DawnpassViewController*>(owner)) {
        screenController->offerView = offer;
        screenController->dawnpassButton = button;
        screenController->offerLabel = text;
        screenController->setTopButtonConstraint(TopButtonConstraint);
        // The handler holds a plain pointer: the screen owns the button through its outlet, so a
        // shared pointer here would make each keep the other alive.
        button->addTarget(owner, [screenController](ui::Control&) { screenController->dawnpassButtonPressed(); },
                          ui::ControlEventTouchUpInside);
    }
    return {offer};
}

} // namespace

void registerDawnpassViewControllerNib()
{
    // A repeated call finds the name taken and leaves the first builder in place.
    if (!ui::Nib::exists("DawnpassViewController"))
        ui::Nib::registerBuilder("DawnpassViewController", build);
}
