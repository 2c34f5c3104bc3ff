#pragma once
// The layout shared by the interface files of the map's search rows: a 53-point black row that
// clips (collapsed rows are 0 points high), the title in white with a small grey line under it,
// an action icon at the right and a hairline at the foot. Main thread only.

#include "map/MapBundle.h"
#include "map/MapSearchCellView.h"
#include "map/MapSearchDataContainer.h"

namespace mapsearchcell {

constexpr double Width = 320;
constexpr double Height = MapSearchDataContainer::RowHeight;
constexpr double IconSide = 22;
constexpr double IconMargin = 12;

inline std::shared_ptr<ui::Label> label(ui::View& content, ui::Rect frame, const ui::Color& colour)
{
    auto made = content.addSubview(std::make_shared<ui::Label>(frame));
    made->setTextColor(colour);
    made->setBackgroundColor(ui::Color::clearColor());
    made->setNumberOfLines(1);
    made->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    made->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    return made;
}

// Fills the cell's outlets. With a subtitle the title sits in the upper part and the category line
// under it; without, the title is centred (the category label stays, empty, at the foot).
inline void build(MapSearchCellView& cell, double labelX, bool withSubtitle, const char* icon)
{
    cell.setFrame({0, 0, Width, Height});
    cell.setClipsToBounds(true);
    cell.setBackgroundColor(ui::Color::blackColor());
    ui::View& content = *cell.contentView();
    content.setBackgroundColor(ui::Color::clearColor());
    content.setClipsToBounds(true);

    const double labelWidth = Width - labelX - IconSide - 2 * IconMargin;
    cell.itemTitleLabel = label(content, {labelX, withSubtitle ? 7.0 : 14.0, labelWidth, 25}, ui::Color::rgb255(235, 235, 235));
    cell.categoryLabel = label(content, {labelX, withSubtitle ? 32.0 : 39.0, labelWidth, 13}, ui::Color::rgb255(150, 150, 150));

    auto image = content.addSubview(std::make_shared<ui::ImageView>(
        ui::Rect{Width - IconMargin - IconSide, (Height - IconSide) / 2, IconSide, IconSide}));
    image->setContentMode(ui::ContentMode::Center);
    image->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    if (icon)
        image->setImage(MapBundle::sharedInstance().loadImageWithName(icon));
    cell.actionIconImage = image;

    auto line = content.addSubview(std::make_shared<ui::View>(ui::Rect{0, Height - 1, Width, 1}));
    line->setBackgroundColor(ui::Color::rgb255(42, 42, 42));
    line->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
}

} // namespace mapsearchcell
