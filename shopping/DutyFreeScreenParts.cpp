/*
 * Lays out the common catalogue screen from top to bottom at a fixed design size. A running height
 * `y` starts below the top bar and grows with each row placed, so the table gets whatever remains.
 * The spinner and the no-result line are positioned from the table's top edge and follow it when
 * an optional row is added. The two icons are drawn in code.
 */
#include "shopping/DutyFreeScreenParts.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

namespace {

std::shared_ptr<ui::Image> magnifier()
{
    return ui::Image::drawn({20, 20}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setLineWidth(2);
        // The circle spans 2 to 14, so its centre is 8 and its radius 6. Its lower right edge lies
        // near 12.2, where the handle starts.
        c.strokeEllipse({2, 2, 12, 12});
        c.strokeLine({12.5, 12.5}, {18, 18});
    });
}

std::shared_ptr<ui::Image> listPicture()
{
    return ui::Image::drawn({18, 20}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::customePurpleColor());
        c.setLineWidth(2);
        c.strokeRect({2, 1, 14, 18});
        for (double y : {6.0, 10.0, 14.0})
            c.strokeLine({5, y}, {13, y});
    });
}

} // namespace

DutyFreeScreenParts::Parts DutyFreeScreenParts::build(unsigned options, double bottomSpace)
{
    Parts parts;
    parts.root = ScreenParts::root({Width, Height});
    parts.bar = ScreenTopBar::addTo(*parts.root);
    double y = ScreenTopBar::Top + ScreenTopBar::Height;
    // Options are bits and can be combined: 3 asks for both extras. A part not asked for stays
    // null in the result, so callers must know what they requested.
    if (options & Search) {
        parts.searchButton =
            parts.bar->addSubview(std::make_shared<ui::Button>(ui::Rect{Width - 44, 0, 44, ScreenTopBar::Height}));
        parts.searchButton->setImage(magnifier(), ui::ControlStateNormal);
        // Keeps the button at the right edge when the bar becomes wider than the design width.
        parts.searchButton->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    }
    if (options & SubTitle) {
        parts.subTitleLabel = parts.root->addSubview(std::make_shared<ui::Label>(ui::Rect{10, y, Width - 20, 20}));
        parts.subTitleLabel->setFont(ui::Font::fontWithName("Ardane-Regular", 14));
        parts.subTitleLabel->setTextColor(ui::Color::rgb255(200, 200, 200));
        parts.subTitleLabel->setTextAlignment(ui::TextAlignment::Center);
        // 20 for the label and a gap of 2.
        y += 22;
    }

    parts.listButton = parts.root->addSubview(std::make_shared<ui::Button>(ui::Rect{0, y, Width, ListRowHeight}));
    parts.listButton->setBackgroundColor(ui::Color::rgb255(45, 45, 45));
    parts.listButton->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    parts.noteLabel = parts.listButton->addSubview(std::make_shared<ui::Label>(ui::Rect{10, 0, 200, ListRowHeight}));
    parts.noteLabel->setTextColor(ui::Color::whiteColor());
    // The row is one button with labels and a picture on top. With interaction switched off they
    // let touches through to it, so a tap anywhere in the row counts.
    parts.noteLabel->setUserInteractionEnabled(false);
    parts.countProducts =
        parts.listButton->addSubview(std::make_shared<ui::Label>(ui::Rect{210, 0, 70, ListRowHeight}));
    parts.countProducts->setUserInteractionEnabled(false);
    parts.note = parts.listButton->addSubview(std::make_shared<ui::ImageView>(listPicture()));
    // Centred in the row: (40 - 20) / 2 puts it 10 from the top. It starts at 286, just right of
    // the count label, which ends at 280.
    parts.note->setFrame({Width - 34, (ListRowHeight - 20) / 2, 18, 20});
    parts.note->setUserInteractionEnabled(false);
    y += ListRowHeight;

    // The table goes in before the spinner and the no-result line, so that those two lie above it.
    parts.table = ScreenParts::addList(*parts.root, {0, y, Width, Height - y - bottomSpace});
    parts.loading = parts.root->addSubview(
        std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge));
    parts.loading->setCenter({Width / 2, y + 120});
    parts.loading->setHidesWhenStopped(true);
    parts.noResultLabel = ScreenParts::addEmptyListLabel(*parts.root, {20, y + 100, Width - 40, 60});
    return parts;
}
