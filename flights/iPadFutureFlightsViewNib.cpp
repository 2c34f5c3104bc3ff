// The interface file "iPadFutureFlightsView": the panel over the whole tablet screen with its box
// in the middle: the title and the close button, the description, the number field, the date
// field (a tap opens the date area), the direction switch's host and the add button; the date
// area (its done button over the day wheels) lies hidden under the date field.

#include "flights/iPadFutureFlightsViewController.h"

#include "core/CustomColor.h"
#include "platform/ui/Nib.h"

namespace {

// The size the panel is laid out at; its resizing mask then lets it follow the real screen. The
// box keeps its own size.
constexpr double Width = 768;
constexpr double Height = 1024;
constexpr double BoxWidth = 460;
constexpr double BoxHeight = 500;
constexpr double Margin = 20;
constexpr double FieldHeight = 36;
constexpr double DoneBarHeight = 44;
constexpr double PickerHeight = 216;

// Makes the look shared by the number and date fields and adds the field to the box, which then
// owns it too. Only the top edge differs between them.
std::shared_ptr<ui::TextField> field(ui::View& box, double top)
{
    auto text = box.addSubview(std::make_shared<ui::TextField>(ui::Rect{Margin, top, BoxWidth - 2 * Margin, FieldHeight}));
    text->setFont(ui::Font::fontWithName("Ardane-Regular", 15));
    text->setTextColor(ui::Color::whiteColor());
    text->setPlaceholderColor(ui::Color::rgb255(150, 150, 150));
    // An empty view 8 wide, shown at all times, keeps the text off the field's left edge.
    text->setLeftView(std::make_shared<ui::View>(ui::Rect{0, 0, 8, FieldHeight}));
    text->setLeftViewMode(ui::TextFieldViewMode::Always);
    return text;
}

// Returns the area unattached and hands its button and picker back through the two references,
// because the caller needs them as outlets and for actions. The height is 44 + 216 = 260, with the
// picker starting right under the button's bar.
std::shared_ptr<ui::View> dateArea(double top, std::shared_ptr<ui::Button>& done, std::shared_ptr<ui::DatePicker>& picker)
{
    auto area = std::make_shared<ui::View>(ui::Rect{0, top, BoxWidth, DoneBarHeight + PickerHeight});
    area->setBackgroundColor(CustomColor::topBarColor());
    // Visibility is the only record of whether the area is open: isDatePickerShown reads this
    // flag, so starting hidden means starting closed.
    area->setHidden(true);
    done = area->addSubview(std::make_shared<ui::Button>(ui::Rect{BoxWidth - 110, 0, 110, DoneBarHeight}));
    done->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 16));
    done->setTitleColor(CustomColor::switchOnColor(), ui::ControlStateNormal);
    picker = area->addSubview(std::make_shared<ui::DatePicker>(ui::Rect{0, DoneBarHeight, BoxWidth, PickerHeight}));
    picker->setDatePickerMode(ui::DatePickerMode::Date);
    return area;
}

// Builds the panel in a fixed order: views first, then outlets, then the owner's actions, and
// awakeFromNib last. The returned list holds the panel alone, as everything else hangs below it.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto panel = std::make_shared<iPadFutureFlightsView>(ui::Rect{0, 0, Width, Height});
    panel->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    // Centred across the design width: (768 - 460) / 2 = 154 on each side, 200 from the top.
    auto box = panel->addSubview(
        std::make_shared<ui::View>(ui::Rect{(Width - BoxWidth) / 2, 200, BoxWidth, BoxHeight}));
    // Both side margins stretch, so the box stays centred on a wider screen, while its distance
    // from the top is kept.
    box->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin);

    auto title = box->addSubview(std::make_shared<ui::Label>(ui::Rect{Margin, 14, BoxWidth - 100, 30}));
    title->setTextColor(ui::Color::whiteColor());
    auto close = box->addSubview(std::make_shared<ui::Button>(ui::Rect{BoxWidth - 60, 8, 50, 40}));
    close->setTitle("\u2715", ui::ControlStateNormal);
    close->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);

    // Running top edge inside the box. The caption sits at 56, the number field at 128, the date
    // field at 180, the date area at 222, the switch at 236 and the add button at 300, ending at
    // 344 of 500. Changing one step moves everything below it.
    double top = 56;
    auto caption = box->addSubview(std::make_shared<ui::Label>(ui::Rect{Margin, top, BoxWidth - 2 * Margin, 60}));
    caption->setFont(ui::Font::fontWithName("Ardane-Regular", 13));
    caption->setTextColor(ui::Color::rgb255(211, 211, 211));
    // Zero means no limit on lines, so a long translation wraps within the 60 of height.
    caption->setNumberOfLines(0);
    top += 72;

    auto number = field(*box, top);
    number->setAutocapitalizationType(ui::AutocapitalizationType::AllCharacters);
    number->setReturnKeyType(ui::ReturnKeyType::Done);
    top += FieldHeight + 16;
    auto date = field(*box, top);
    // The field takes no touches, so no keyboard opens for the date; the button laid over the same
    // frame catches the tap and opens the date area instead.
    date->setUserInteractionEnabled(false);
    auto dateTap = box->addSubview(std::make_shared<ui::Button>(date->frame()));
    top += FieldHeight + 6;
    const double dateAreaTop = top;
    top += 14;

    auto switchHost = box->addSubview(std::make_shared<ui::View>(ui::Rect{Margin, top, BoxWidth - 2 * Margin, 40}));
    top += 40 + 24;
    auto add = box->addSubview(std::make_shared<ui::Button>(ui::Rect{Margin, top, BoxWidth - 2 * Margin, 44}));
    add->setBackgroundImage(ui::Image::imageNamed("purpleBackground"), ui::ControlStateNormal);
    add->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 15));
    add->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);

    std::shared_ptr<ui::Button> done;
    std::shared_ptr<ui::DatePicker> picker;
    // Added last so that it lies above the switch and the add button, which it covers while open.
    // It reaches from 222 to 482 and so stays inside the box.
    auto area = box->addSubview(dateArea(dateAreaTop, done, picker));

    panel->setBackgroundView(box);
    panel->setTitleLabel(title);
    panel->setCloseButton(close);
    panel->labelTitle = title;
    panel->labelCaption = caption;
    panel->editNumber = number;
    panel->editDate = date;
    panel->viewDate = area;
    panel->datePicker = picker;
    panel->viewSwitch = switchHost;
    panel->buttonAdd = add;
    panel->buttonDone = done;

    // With another owner, or none, the panel is still built and filled, but its controls trigger
    // no controller actions.
    if (auto* screen = dynamic_cast<iPadFutureFlightsViewController*>(owner)) {
        screen->viewFutureFlights = panel;
        screen->setTitleLabel(title);
        // Ties a control's event to a controller method. The controller owns the panel and the
        // panel its controls, so the plain pointer avoids a ring of owners that would keep them
        // all alive.
        auto on = [screen](ui::Control& control, unsigned events, void (iPadFutureFlightsViewController::*action)()) {
            control.addTarget(screen, [screen, action](ui::Control&) { (screen->*action)(); }, events);
        };
        on(*close, ui::ControlEventTouchUpInside, &iPadFutureFlightsViewController::actionButtonCloseClick);
        on(*number, ui::ControlEventEditingDidBegin, &iPadFutureFlightsViewController::textFieldBeginEdit);
        on(*number, ui::ControlEventEditingDidEndOnExit, &iPadFutureFlightsViewController::textFieldReturn);
        on(*dateTap, ui::ControlEventTouchUpInside, &iPadFutureFlightsViewController::buttonDatePressed);
        on(*add, ui::ControlEventTouchUpInside, &iPadFutureFlightsViewController::buttonAddClick);
        on(*done, ui::ControlEventTouchUpInside, &iPadFutureFlightsViewController::datePickerDismissed);
        on(*picker, ui::ControlEventValueChanged, &iPadFutureFlightsViewController::dateSelected);
    }
    // Has to follow the outlet assignments: awakeFromNib skips outlets that are null, so an
    // earlier call would leave the texts unset without any error.
    panel->awakeFromNib();
    return {panel};
}

} // namespace

void registeriPadFutureFlightsViewNib()
{
    // The name must match the controller's default nibName, or the builder is not found for it.
    // The test makes repeated calls do nothing.
    if (!ui::Nib::exists("iPadFutureFlightsView"))
        ui::Nib::registerBuilder("iPadFutureFlightsView", build);
}
