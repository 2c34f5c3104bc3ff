// The interface file "iPadInfoView": the panel over the whole tablet screen with its box in the
// middle: the title and the close button, the airport's logo, the text about the service, the
// agency's role line, the two mint-edged mail buttons, the weather provider's link and the three
// credit lines, which the panel keeps hidden.

#include "info/iPadInfoView.h"

#include "core/CustomColor.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Nib.h"

namespace {

// Sizes are in points. The box is centred by halving what is left over: x = (768 - 480) / 2 = 144
// and y = (1024 - 640) / 2 = 192. Frames of the parts below are relative to the box, not to the
// panel.
constexpr double Width = 768;
constexpr double Height = 1024;
constexpr double BoxWidth = 480;
constexpr double BoxHeight = 640;
constexpr double Margin = 24;
constexpr double ButtonHeight = 40;

// Adds a label across the box inside both margins, 480 - 2 * 24 = 432 points wide. Zero lines
// means no line limit, so long text wraps until the given height is used up. The text itself is
// not set here.
std::shared_ptr<ui::Label> textLabel(ui::View& box, double top, double height, double size)
{
    auto label = box.addSubview(std::make_shared<ui::Label>(ui::Rect{Margin, top, BoxWidth - 2 * Margin, height}));
    label->setFont(ui::Font::fontWithName("Ardane-Regular", size));
    label->setTextColor(ui::Color::whiteColor());
    label->setBackgroundColor(ui::Color::clearColor());
    label->setNumberOfLines(0);
    return label;
}

// The corner radius is half the height, 40 / 2 = 20, which makes both ends half circles; changing
// ButtonHeight keeps that shape. The title is left unset.
std::shared_ptr<ui::Button> mailButton(ui::View& box, double top)
{
    auto button = box.addSubview(std::make_shared<ui::Button>(ui::Rect{Margin, top, BoxWidth - 2 * Margin, ButtonHeight}));
    button->setCornerRadius(ButtonHeight / 2);
    button->setBorderWidth(1);
    button->setBorderColor(CustomColor::mintColor());
    button->setTitleColor(ui::Color::whiteColor());
    button->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Medium", 15));
    return button;
}

// The owner argument goes unused because the panel is its own target: outlets and actions are
// connected to the panel made here.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto panel = std::make_shared<iPadInfoView>(ui::Rect{0, 0, Width, Height});
    panel->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    auto box = panel->addSubview(
        std::make_shared<ui::View>(ui::Rect{(Width - BoxWidth) / 2, (Height - BoxHeight) / 2, BoxWidth, BoxHeight}));
    // The four flexible margins share out any change in the panel's size, so the box keeps its own
    // size and stays in the middle while the panel stretches.
    box->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin
                             | ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin);

    auto title = box->addSubview(std::make_shared<ui::Label>(ui::Rect{Margin, 14, BoxWidth - 100, 30}));
    title->setTextColor(ui::Color::whiteColor());
    title->setText(foundation::localizedString("info.title"));
    auto close = box->addSubview(std::make_shared<ui::Button>(ui::Rect{BoxWidth - 60, 8, 50, 40}));
    close->setTitle("\u2715", ui::ControlStateNormal);
    close->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);

    auto logo = box->addSubview(std::make_shared<ui::ImageView>(ui::Rect{(BoxWidth - 88) / 2, 56, 88, 88}));
    logo->setContentMode(ui::ContentMode::ScaleAspectFit);
    logo->setImage(ui::Image::imageNamed("home-logo"));

    // The rows are placed by hand and must not run into each other: info 156 to 326, role 334 to
    // 374, feedback 384 to 424, support 438 to 478, link 490 to 520. A taller row means moving
    // those below it.
    auto info = textLabel(*box, 156, 170, 14);
    auto role = textLabel(*box, 334, 40, 12);
    // Replaces the white that textLabel has just set.
    role->setTextColor(CustomColor::mintColor());
    auto feedback = mailButton(*box, 384);
    auto support = mailButton(*box, 384 + ButtonHeight + 14);
    auto yr = box->addSubview(std::make_shared<ui::Button>(ui::Rect{Margin, 490, BoxWidth - 2 * Margin, 30}));
    yr->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Medium", 13));
    yr->setTitleColor(CustomColor::mintColor(), ui::ControlStateNormal);
    yr->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted);

    std::shared_ptr<BicolorTextView> credits[3];
    // Rows 20 high at a step of 22 start at 540, 562 and 584, so the last ends at 604, inside the
    // box height of 640.
    for (int i = 0; i < 3; ++i)
        credits[i] = box->addSubview(BicolorTextView::fromInterfaceFile({Margin, 540 + 22.0 * i, BoxWidth - 2 * Margin, 20}));

    panel->setBackgroundView(box);
    panel->setTitleLabel(title);
    panel->setCloseButton(close);
    panel->labelInfo = info;
    panel->labelMirvelRole = role;
    panel->buttonFeedback = feedback;
    panel->buttonSupport = support;
    panel->yrLink = yr;
    // The order of the array decides which credit is which, from top to bottom.
    panel->publisherView = credits[0];
    panel->developerView = credits[1];
    panel->facilicatorView = credits[2];

    // The closures below hold a plain pointer. The panel owns these buttons, so a shared pointer
    // kept in their actions would form a cycle and the panel would never be freed.
    iPadInfoView* target = panel.get();
    for (const auto& credit : credits)
        panel->creditDelegations.emplace_back(credit, target, &BicolorTextView::setDelegate);
    // Both mail buttons share one action, which receives the sender and so can tell them apart.
    for (const auto& button : {feedback, support})
        button->addTarget(target, [target](ui::Control& sender) { target->buttonPressed(&sender); },
                          ui::ControlEventTouchUpInside);
    yr->addTarget(target, [target](ui::Control&) { target->buttonYrPressed(); }, ui::ControlEventTouchUpInside);
    close->addTarget(target, [target](ui::Control&) { target->buttonClosePressed(); }, ui::ControlEventTouchUpInside);
    // Runs last, when the outlets, delegates and targets are in place for the panel's own set-up.
    panel->awakeFromNib();
    return {panel};
}

} // namespace

void registeriPadInfoViewNib()
{
    // The check makes repeated calls harmless: the builder is registered once under this name.
    if (!ui::Nib::exists("iPadInfoView"))
        ui::Nib::registerBuilder("iPadInfoView", build);
}
