// The interface file "iPadMenuCell": a 60-point row of the side menu on a clear background: the
// chosen row's mark behind everything, the icon at the left, the caption in white beside it, and a
// count badge near the right end that widens to the left.

#include "app/iPadMenuCell.h"

#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"

namespace {

// Also the badge's first width, so it starts as a square.
constexpr double BadgeHeight = 20;
// Half the badge's height, so the end caps keep their shape and extra width falls between them: a
// badge 30 wide stretches only the middle 10 points.
constexpr double BadgeCap = 10;

// Returns the cell as the single top object, which the menu fetches with Nib::loadFirst and casts
// to iPadMenuCell.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    const double width = iPadMenuCell::Width, height = iPadMenuCell::Height;
    auto cell = std::make_shared<iPadMenuCell>();
    cell->setFrame({0, 0, width, height});
    cell->setBackgroundColor(ui::Color::clearColor());
    // The table's own highlight is off because the mark image shows the choice.
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    ui::View& content = *cell->contentView();
    content.setFrame(cell->bounds());
    content.setBackgroundColor(ui::Color::clearColor());

    auto mark = content.addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, 0, width, height}));
    mark->setImage(ui::Image::imageNamed("menu-selection"));
    mark->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    mark->setHidden(true);

    auto icon = content.addSubview(std::make_shared<ui::ImageView>(ui::Rect{16, (height - 32) / 2, 32, 32}));
    icon->setContentMode(ui::ContentMode::Center);

    // The caption ends at x 160, so a badge up to 31 points wide, ending at 191, stays clear of
    // it. Long captions shrink to 0.7 of 16 points, or 11.2, at the least.
    auto name = content.addSubview(std::make_shared<ui::Label>(ui::Rect{60, 0, 100, height}));
    name->setFont(ui::Font::fontWithName("Ardane-Medium", 16));
    name->setTextColor(ui::Color::whiteColor());
    name->setBackgroundColor(ui::Color::clearColor());
    name->setAdjustsFontSizeToFitWidth(true);
    name->setMinimumScaleFactor(0.7);

    // 205 - 14 - 20 puts the left edge at 171.
    const double badgeX = width - iPadMenuCell::BadgeRightInset - BadgeHeight;
    auto badge = content.addSubview(std::make_shared<ui::View>(ui::Rect{badgeX, (height - BadgeHeight) / 2,
                                                                        BadgeHeight, BadgeHeight}));
    badge->setBackgroundColor(ui::Color::clearColor());
    // Touches on the badge pass through to the row, which is then selected as usual.
    badge->setUserInteractionEnabled(false);
    badge->setHidden(true);
    // The picture and the label below resize with the badge, so setBadgeWidth has to change only
    // the badge's own frame.
    auto badgeImage = badge->addSubview(std::make_shared<ui::ImageView>(badge->bounds()));
    badgeImage->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    // Without the picture the badge shows its text alone.
    if (auto picture = ui::Image::imageNamed("menu-badge"))
        badgeImage->setImage(picture->resizableImageWithCapInsets({BadgeCap, BadgeCap, BadgeCap, BadgeCap}));
    auto badgeLabel = badge->addSubview(std::make_shared<ui::Label>(badge->bounds()));
    badgeLabel->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    badgeLabel->setFont(ui::Font::fontWithName("Ardane-Bold", 12));
    badgeLabel->setTextColor(ui::Color::whiteColor());
    badgeLabel->setTextAlignment(ui::TextAlignment::Center);
    badgeLabel->setBackgroundColor(ui::Color::clearColor());

    // The menu uses these outlets without testing them for null, so each must be set before the
    // cell is handed out.
    cell->selectedImgView = mark;
    cell->iconView = icon;
    cell->nameLabel = name;
    cell->badgeView = badge;
    cell->badgeLabel = badgeLabel;
    return {cell};
}

} // namespace

void registeriPadMenuCellNib()
{
    // Each menu controller's constructor calls this, so the builder is registered only the first
    // time.
    if (!ui::Nib::exists(iPadMenuCell::ReuseIdentifier))
        ui::Nib::registerBuilder(iPadMenuCell::ReuseIdentifier, build);
}
