// The interface file "ShopCell": a row with the category icon (tag 1 shops, tag 2 restaurants),
// the name (3), the category (4) and an information button (5) that the owner screen hears.

#include "shopping/ShopViewController.h"

#include "core/CustomColor.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Nib.h"

namespace {

// The information sign of a row: an "i" in a ring.
std::shared_ptr<ui::Image> infoSign()
{
    // The ring sits one point inside the canvas, so its 1.5 line, reaching 0.75 outwards, is not
    // clipped at the edge.
    return ui::Image::drawn({22, 22}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setLineWidth(1.5);
        c.strokeEllipse({1, 1, 20, 20});
        c.setFillColor(CustomColor::mintColor());
        // Stem and dot share x 10 to 12, centred on 11; the dot ends at y 7 and the stem starts at
        // 9.
        c.fillRect({10, 9, 2, 8});
        c.fillRect({10, 5, 2, 2});
    });
}

// Builds one row whose parts are reached by tag, so the tag numbers are a contract with the code
// that fills the row. The button is connected only when the owner is a ShopViewController.
std::vector<std::shared_ptr<ui::View>> buildCell(ui::Responder* owner)
{
    const double width = 320, height = ShopViewController::RowHeight;
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, ShopViewController::CellIdentifier);
    cell->setFrame({0, 0, width, height});
    cell->setBackgroundColor(ui::Color::clearColor());
    auto& content = *cell->contentView();
    content.setBackgroundColor(ui::Color::clearColor());
    // Both icons get the same frame and cover each other, centred vertically in the row.
    for (int tag : {1, 2}) {
        auto icon = content.addSubview(std::make_shared<ui::ImageView>(ui::Rect{12, (height - 32) / 2, 32, 32}));
        icon->setTag(tag);
        icon->setContentMode(ui::ContentMode::ScaleAspectFit);
    }
    // The text starts at 56, 12 points after the icon's right edge at 44. Taking off 48 on the
    // right leaves a width of 216, so it ends at 272, 4 points before the button at 276.
    auto name = content.addSubview(std::make_shared<ui::Label>(ui::Rect{56, 9, width - 56 - 48, 22}));
    name->setTag(3);
    name->setFont(ui::Font::fontWithName("Ardane-Bold", 17));
    name->setBackgroundColor(ui::Color::clearColor());
    auto category = content.addSubview(std::make_shared<ui::Label>(ui::Rect{56, 32, width - 56 - 48, 18}));
    category->setTag(4);
    category->setFont(ui::Font::fontWithName("Ardane-Regular", 13));
    category->setTextColor(ui::Color::rgb255(170, 170, 170));
    category->setBackgroundColor(ui::Color::clearColor());
    // The button is 44 points square around a sign of 22, which gives the finger more room than
    // the drawing shows.
    auto info = content.addSubview(std::make_shared<TaggedButton>(ui::Rect{width - 44, (height - 44) / 2, 44, 44}));
    info->setTag(5);
    info->setImage(infoSign(), ui::ControlStateNormal);
    // Only the left margin stretches, so the button stays at the right edge when the row is wider
    // than 320.
    info->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    if (auto* screen = dynamic_cast<ShopViewController*>(owner)) {
        // A plain pointer, because a handler holding the button's shared pointer would make the
        // button own itself and never be freed.
        TaggedButton* button = info.get();
        info->addTarget(screen, [screen, button](ui::Control&) { screen->showInfoClick(*button); },
                        ui::ControlEventTouchUpInside);
    }
    return {cell};
}

} // namespace

void registerShopCellNib()
{
    if (!ui::Nib::exists("ShopCell"))
        ui::Nib::registerBuilder("ShopCell", buildCell);
}
