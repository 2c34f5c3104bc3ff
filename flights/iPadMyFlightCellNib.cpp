// The interface file "iPadMyFlightCell": one tracked flight across the tablet's width. At the left
// the plane mark (mint for a departure) over the direction symbol; then the airline and number,
// the airport, the direction and time, and the check-in line; in the middle the status, the gate
// and its status, and the booking reference with its add or change button; at the right the
// weather and the share button, where the remove button takes their place in the list's own
// editing.

#include "flights/iPadMyFlightCell.h"

#include "core/CustomColor.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Nib.h"

namespace {

// The text block starts at x 88 and the middle block at 420; the right block takes the last 150
// points, from 618 on.
constexpr double Width = 768;
constexpr double Left = 88;
constexpr double Middle = 420;
constexpr double RightWidth = 150;
const ui::Color Grey = ui::Color::rgb255(170, 170, 170);

// The parent holds the label as a subview and the returned pointer goes to the outlet, so both
// refer to the same object. The clear background lets the cell's colour through.
std::shared_ptr<ui::Label> label(ui::View& parent, ui::Rect frame, const ui::Font& font, const ui::Color& colour)
{
    auto l = parent.addSubview(std::make_shared<ui::Label>(frame));
    l->setFont(font);
    l->setTextColor(colour);
    l->setBackgroundColor(ui::Color::clearColor());
    return l;
}

// A plane seen from above in a ring: grey for an arrival, mint (highlighted) for a departure.
std::shared_ptr<ui::Image> planeMark(const ui::Color& colour)
{
    return ui::Image::drawn({44, 44}, 2, [colour](ui::GraphicsContext& c) {
        c.setStrokeColor(colour);
        c.setLineWidth(2);
        // A 40-point square with a corner radius of 20 is a circle. Its 2-point line reaches from
        // 1 to 43, so the 44-point picture does not cut it.
        c.strokeRect({2, 2, 40, 40}, 20);
        c.strokeLine({22, 9}, {22, 35});
        c.strokeLine({10, 24}, {34, 24});
        c.strokeLine({16, 33}, {28, 33});
    });
}

// Sets no title: the caller or awakeFromNib does that. The font is set here because awakeFromNib
// measures the add button's title with it.
std::shared_ptr<ui::Button> textButton(ui::View& parent, ui::Rect frame, const ui::Font& font)
{
    auto button = parent.addSubview(std::make_shared<ui::Button>(frame));
    button->titleLabel()->setFont(font);
    button->setTitleColor(CustomColor::mintColor(), ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted);
    return button;
}

// Builds the view tree, connects the outlets and runs awakeFromNib at the end. The list adds the
// actions of the share and remove buttons itself; the reference buttons get theirs here.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<iPadMyFlightCell>();
    cell->setFrame({0, 0, Width, iPadMyFlightCell::Height});
    cell->setBackgroundColor(CustomColor::backgroundColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    ui::View& content = *cell->contentView();
    content.setFrame(cell->bounds());
    content.setBackgroundColor(ui::Color::clearColor());

    auto bold = [](double size) { return ui::Font::fontWithName("Ardane-Bold", size); };
    auto regular = [](double size) { return ui::Font::fontWithName("Ardane-Regular", size); };
    const ui::Color mint = CustomColor::mintColor();
    const ui::Color white = ui::Color::whiteColor();

    auto icon = content.addSubview(std::make_shared<ui::ImageView>(ui::Rect{24, 16, 44, 44}));
    icon->setImage(planeMark(Grey));
    // setMyFlight switches between the two pictures through the highlighted state, so both have to
    // be set.
    icon->setHighlightedImage(planeMark(mint));
    cell->flightIconImageView = icon;
    auto symbol = content.addSubview(std::make_shared<ui::ImageView>(ui::Rect{34, 72, 24, 24}));
    // The symbol has no outlet. awakeFromNib finds it by this tag, and setMyFlight gives it its
    // picture.
    symbol->setTag(iPadMyFlightCell::SymbolTag);
    symbol->setContentMode(ui::ContentMode::ScaleAspectFit);

    // The widths of the airline, number, direction and check-in caption are starting values;
    // setMyFlight fits them to their texts and moves the labels that follow.
    cell->airlineLabel = label(content, {Left, 14, 200, 26}, bold(22), white);
    cell->flightIdLabel = label(content, {Left + 200, 14, 100, 26}, bold(22), mint);
    cell->airportNameLabel = label(content, {Left, 42, Middle - Left - 20, 24}, regular(19), white);
    cell->directionLabel = label(content, {Left, 72, 90, 20}, regular(15), Grey);
    cell->dateLabel = label(content, {Left + 90, 72, 160, 20}, regular(15), mint);
    cell->checkinTitleLabel = label(content, {Left, 96, 90, 20}, regular(15), Grey);
    cell->checkinLabel = label(content, {Left + 90, 96, 200, 20}, regular(15), mint);

    // 768 - 150 - 420 - 10 leaves 188 points, which keeps the middle texts 10 points clear of the
    // right block.
    const double middleWidth = Width - RightWidth - Middle - 10;
    cell->remarkLabel = label(content, {Middle, 14, middleWidth, 26}, bold(19), white);
    cell->remarkLabel->setAdjustsFontSizeToFitWidth(true);
    cell->gateLabel = label(content, {Middle, 42, middleWidth, 24}, bold(17), white);
    cell->gateStatusLabel = label(content, {Middle, 68, middleWidth, 20}, regular(15), mint);
    cell->referenceTitleLabel = label(content, {Middle, 96, 90, 20}, regular(15), Grey);
    // x 515 is a starting value too: awakeFromNib moves the value and the add button to 5 points
    // after the caption, so a caption 70 points wide puts them at 495.
    cell->referenceLabel = label(content, {Middle + 95, 96, 120, 20}, bold(15), mint);
    auto edit = content.addSubview(std::make_shared<ui::Button>(cell->referenceLabel->frame()));
    cell->editReferenceButton = edit;
    // Starts 4 points above the caption and is 8 points taller, so both are centred on y 106.
    auto add = textButton(content, {Middle + 95, 92, 60, 28}, bold(15));
    add->setBorderColor(mint);
    add->setBorderWidth(1);
    add->setCornerRadius(4);
    cell->addReferenceButton = add;

    const ui::Rect rightFrame{Width - RightWidth, 0, RightWidth, iPadMyFlightCell::Height};
    auto right = content.addSubview(std::make_shared<ui::View>(rightFrame));
    right->setBackgroundColor(ui::Color::clearColor());
    // A flexible left margin keeps the block at the right edge: if the content grows from 768 to
    // 868 points, the block moves from 618 to 718.
    right->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    cell->rightView = right;
    auto weather = right->addSubview(WeatherItemView::fromInterfaceFile({20, 16, 100, 30}));
    weather->setUserInteractionEnabled(false);
    cell->weatherItemView = weather;
    auto share = textButton(*right, {20, 80, 110, 32}, bold(15));
    share->setTitle(foundation::localizedString("myFlightDetail.actionsheet.share_on_sms"), ui::ControlStateNormal);
    cell->shareButton = share;

    // x 638 matches the share button, which sits at 20 inside a block starting at 618. This button
    // belongs to the content view, not to that block, so it needs its own margin rule.
    auto remove = content.addSubview(std::make_shared<ui::Button>(ui::Rect{Width - RightWidth + 20, 49, 110, 32}));
    remove->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    remove->setBackgroundImage(ui::Image::imageNamed("purpleBackground.png"), ui::ControlStateNormal);
    remove->titleLabel()->setFont(bold(14));
    remove->setTitleColor(white, ui::ControlStateNormal);
    cell->removeButton = remove;

    // A plain pointer, because the cell owns these buttons: a shared pointer kept in their actions
    // would form a cycle and the cell would never be freed.
    iPadMyFlightCell* target = cell.get();
    for (const auto& button : {add, edit})
        button->addTarget(target, [target](ui::Control&) { target->addReferenceButtonAction(); },
                          ui::ControlEventTouchUpInside);

    // Has to come last, as it reads the outlets, the fonts and the symbol's tag set above.
    cell->awakeFromNib();
    return {cell};
}

} // namespace

void registeriPadMyFlightCellNib()
{
    // The builder loads the weather view from its own interface file, so that one is registered as
    // well. The check below lets this function be called repeatedly.
    registerWeatherItemViewNib();
    if (!ui::Nib::exists("iPadMyFlightCell"))
        ui::Nib::registerBuilder("iPadMyFlightCell", build);
}
