// The interface file "FutureFlightsView": the top bar with the way back and the title, the
// description, the number field, the date field (a tap opens the date panel), the two direction
// options, the add button, and the date panel (its done button and the day wheels) waiting below
// the screen.

#include "flights/FutureFlightsViewController.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "core/TextFieldBackground.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 320;
constexpr double Height = 568;
constexpr double Margin = 20;
constexpr double FieldHeight = 36;
constexpr double OptionHeight = 40;

// Adds a text field at the given height, 320 - 2 * 20 = 280 points wide; the number and the date
// field share it.
std::shared_ptr<ui::TextField> field(ui::View& root, double top)
{
    auto text = root.addSubview(std::make_shared<ui::TextField>(ui::Rect{Margin, top, Width - 2 * Margin, FieldHeight}));
    text->setFont(ui::Font::fontWithName("Ardane-Regular", 15));
    text->setTextColor(ui::Color::whiteColor());
    text->setPlaceholderColor(ui::Color::rgb255(150, 150, 150));
    TextFieldBackground::addBackground(*text);
    // An empty view 8 points wide serves as padding, so the text does not touch the left edge. The
    // mode Always keeps it there during editing too.
    text->setLeftView(std::make_shared<ui::View>(ui::Rect{0, 0, 8, FieldHeight}));
    text->setLeftViewMode(ui::TextFieldViewMode::Always);
    return text;
}

std::shared_ptr<FutureFlightsSelectionView> option(ui::View& root, double top)
{
    auto view = root.addSubview(
        std::make_shared<FutureFlightsSelectionView>(ui::Rect{Margin, top, Width - 2 * Margin, OptionHeight}));
    // The check mark is centred in height, (40 - 20) / 2 = 10. The label starts at 30, 10 points
    // after the mark, and is 250 wide, ending at the option's right edge.
    auto check = view->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, (OptionHeight - 20) / 2, 20, 20}));
    auto label = view->addSubview(std::make_shared<ui::Label>(ui::Rect{30, 0, Width - 2 * Margin - 30, OptionHeight}));
    label->setFont(ui::Font::fontWithName("Ardane-Bold", 14));
    // Plain pointers are enough, as the option owns both as subviews.
    view->highlightImageView = check.get();
    view->titleLabel = label.get();
    // Must follow the two outlets: initialize skips an outlet that is null, so called earlier it
    // would leave the mark without its picture and the text without its colour.
    view->initialize();
    return view;
}

// Returns the panel and hands its button and picker out through the two references, since build
// has to connect them.
std::shared_ptr<ui::View> datePanel(std::shared_ptr<ui::Button>& done, std::shared_ptr<ui::DatePicker>& picker)
{
    // The wheels take 216 of the panel's 260 points, which leaves a bar of 44 for the done button.
    // A change of DateViewHeight changes the bar, not the wheels.
    const double bar = FutureFlightsViewController::DateViewHeight - 216;
    // A provisional place below a 568-point screen; viewDidLoad corrects it for the real height.
    auto panel = std::make_shared<ui::View>(ui::Rect{0, Height, Width, FutureFlightsViewController::DateViewHeight});
    panel->setBackgroundColor(CustomColor::topBarColor());
    panel->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    done = panel->addSubview(std::make_shared<ui::Button>(ui::Rect{Width - 100, 0, 100, bar}));
    done->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    done->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 16));
    done->setTitle(foundation::localizedString("done"), ui::ControlStateNormal);
    done->setTitleColor(CustomColor::switchOnColor(), ui::ControlStateNormal);
    picker = panel->addSubview(std::make_shared<ui::DatePicker>(ui::Rect{0, bar, Width, 216}));
    // The wheels offer days without a time of day.
    picker->setDatePickerMode(ui::DatePickerMode::Date);
    return panel;
}

// Stacks the parts downwards with a running top: each part is placed at top, which then grows by
// the part's height and a gap. A part put in between moves those below it by itself.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = ScreenParts::root({Width, Height});
    auto bar = ScreenTopBar::addTo(*root);
    // viewDidLoad finds the title, the description and the add button by these tags and sets their
    // texts, which is why none is set here.
    bar->titleLabel()->setTag(FutureFlightsViewController::TitleTag);

    double top = ScreenTopBar::Top + ScreenTopBar::Height + 16;
    auto description = root->addSubview(std::make_shared<ui::Label>(ui::Rect{Margin, top, Width - 2 * Margin, 70}));
    description->setTag(FutureFlightsViewController::DescriptionTag);
    description->setFont(ui::Font::fontWithName("Ardane-Regular", 13));
    description->setTextColor(ui::Color::rgb255(211, 211, 211));
    // Zero means no limit on the lines, so the description wraps within its 70 points.
    description->setNumberOfLines(0);
    // The label's 70 points and a gap of 10.
    top += 80;

    auto number = field(*root, top);
    number->setAutocapitalizationType(ui::AutocapitalizationType::AllCharacters);
    number->setReturnKeyType(ui::ReturnKeyType::Done);
    top += FieldHeight + 16;
    auto date = field(*root, top);
    date->setTag(FutureFlightsViewController::DateFieldTag);
    // The date field takes no touches, so it cannot bring up the keyboard. The clear button laid
    // over it with the same frame receives the tap and opens the date panel.
    date->setUserInteractionEnabled(false);
    auto dateTap = root->addSubview(std::make_shared<ui::Button>(date->frame()));
    top += FieldHeight + 16;

    auto from = option(*root, top);
    top += OptionHeight + 4;
    auto to = option(*root, top);
    top += OptionHeight + 20;

    auto add = root->addSubview(std::make_shared<ui::Button>(ui::Rect{Margin, top, Width - 2 * Margin, 44}));
    add->setTag(FutureFlightsViewController::AddButtonTag);
    add->setBackgroundImage(ui::Image::imageNamed("purpleBackground.png"), ui::ControlStateNormal);
    add->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 15));
    add->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);

    std::shared_ptr<ui::Button> done;
    std::shared_ptr<ui::DatePicker> picker;
    // Added last so that it lies over the fields and the add button when it slides up.
    auto panel = root->addSubview(datePanel(done, picker));

    // For another owner the views are returned without outlets or actions.
    if (auto* screen = dynamic_cast<FutureFlightsViewController*>(owner)) {
        screen->setTitleLabel(bar->titleLabel());
        screen->flightNumberTextField = number;
        screen->dateTextField = date;
        screen->dateView = panel;
        screen->datePicker = picker;
        screen->fromSelectionView = from;
        screen->toSelectionView = to;
        // Connects a control's event to a method of the screen that takes no arguments. The inner
        // function copies the pointer and the method, so it stays valid after build returns.
        auto on = [screen](ui::Control& control, unsigned events, void (FutureFlightsViewController::*action)()) {
            control.addTarget(screen, [screen, action](ui::Control&) { (screen->*action)(); }, events);
        };
        on(*bar->backButton(), ui::ControlEventTouchUpInside, &FutureFlightsViewController::closeClick);
        on(*number, ui::ControlEventEditingDidBegin, &FutureFlightsViewController::textFieldBeginEdit);
        // Sent when the keyboard's return key is pressed, shown as Done on this field.
        on(*number, ui::ControlEventEditingDidEndOnExit, &FutureFlightsViewController::textFieldReturn);
        on(*dateTap, ui::ControlEventTouchUpInside, &FutureFlightsViewController::showDateViewClick);
        on(*add, ui::ControlEventTouchUpInside, &FutureFlightsViewController::addFlightClick);
        // Done merely hides the panel. There is nothing left to take over, because the line below
        // passes on the day with each change of the wheels.
        on(*done, ui::ControlEventTouchUpInside, &FutureFlightsViewController::hideDateViewClick);
        on(*picker, ui::ControlEventValueChanged, &FutureFlightsViewController::dateChanged);
    }
    return {root};
}

} // namespace

void registerFutureFlightsViewNib()
{
    // The screen's constructor calls this for each new screen, so a second registration under the
    // same name is skipped.
    if (!ui::Nib::exists("FutureFlightsView"))
        ui::Nib::registerBuilder("FutureFlightsView", build);
}
