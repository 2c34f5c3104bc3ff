// The interface file "iPadShopButtonView": the pressable face (iPadShoppingCellControll) with the
// category icon over its round background, the shop's name and category, and an information button
// at the right; both buttons call buttonClicked.

#include "shopping/iPadShopButtonView.h"

#include "core/CustomColor.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Nib.h"

namespace {

// The ring is inset by 1 point so that its 1.5-point line, reaching 0.75 beyond the path, stays
// inside the 26-point square.
std::shared_ptr<ui::Image> infoSign()
{
    return ui::Image::drawn({26, 26}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setLineWidth(1.5);
        c.strokeEllipse({1, 1, 24, 24});
        c.setFillColor(CustomColor::mintColor());
        // Stem and dot are both 2 wide from x 12, so they are centred on 13, the middle of the
        // ring.
        c.fillRect({12, 11, 2, 9});
        c.fillRect({12, 6, 2, 2});
    });
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    const double w = iPadShopButtonView::Width, h = iPadShopButtonView::Height;
    auto view = std::make_shared<iPadShopButtonView>(ui::Rect{0, 0, w, h});
    view->shopButton = view->addSubview(iPadShoppingCellControll::initWithCoder(view->bounds()));
    view->shopButton->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    // The icon's centre is at x 30 + 16 = 46 and y 50, the centre of the round background drawn by
    // the face. Moving one means moving the other.
    view->shopLogoImageView = view->addSubview(std::make_shared<ui::ImageView>(ui::Rect{30, (h - 32) / 2, 32, 32}));
    view->shopLogoImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    // The icon and the labels lie above shopButton, so they must let touches through or a press on
    // them would not reach it.
    view->shopLogoImageView->setUserInteractionEnabled(false);
    // The width is 354 - 94 - 50 = 210, so the text ends at 304, where the information button
    // begins.
    view->shopNameLabel = view->addSubview(std::make_shared<ui::Label>(ui::Rect{94, 26, w - 94 - 50, 24}));
    view->shopNameLabel->setFont(ui::Font::fontWithName("Ardane-Bold", 18));
    view->shopNameLabel->setUserInteractionEnabled(false);
    view->shopCategoryLabel = view->addSubview(std::make_shared<ui::Label>(ui::Rect{94, 52, w - 94 - 50, 20}));
    view->shopCategoryLabel->setFont(ui::Font::fontWithName("Ardane-Regular", 14));
    view->shopCategoryLabel->setTextColor(ui::Color::rgb255(170, 170, 170));
    view->shopCategoryLabel->setUserInteractionEnabled(false);
    view->detailsButton = view->addSubview(std::make_shared<ui::Button>(ui::Rect{w - 50, (h - 44) / 2, 44, 44}));
    view->detailsButton->setImage(infoSign(), ui::ControlStateNormal);
    view->detailsButton->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    // A shared pointer in the handlers would form a cycle from view to button to handler and back,
    // and the view would never be freed.
    iPadShopButtonView* target = view.get();
    // The cast gives both list entries the same pointer type, which the braced list needs.
    for (ui::Button* button : {static_cast<ui::Button*>(view->shopButton.get()), view->detailsButton.get()})
        button->addTarget(target, [target](ui::Control&) { target->buttonClicked(); }, ui::ControlEventTouchUpInside);
    // Called here because loadFromNib does not do it; the outlets must be set first, as it colours
    // the name label.
    view->awakeFromNib();
    return {view};
}

} // namespace

void registeriPadShopButtonViewNib()
{
    if (!ui::Nib::exists("iPadShopButtonView"))
        ui::Nib::registerBuilder("iPadShopButtonView", build);
}
