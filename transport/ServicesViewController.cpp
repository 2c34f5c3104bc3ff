#include "transport/ServicesViewController.h"

#include "core/CustomColor.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

namespace {

std::shared_ptr<ui::Image> infoMark()
{
    return ui::Image::drawn({22, 22}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setFillColor(CustomColor::mintColor());
        c.setLineWidth(1.5);
        c.strokeEllipse({1, 1, 20, 20});
        c.fillEllipse({10, 5.5, 2, 2});
        c.fillRect({10, 9.5, 2, 7});
    });
}

} // namespace

ServicesViewController::ServicesViewController(std::string nibName)
    : PendingScreen(std::move(nibName), "services.title")
{
}

void ServicesViewController::loadView()
{
    PendingScreen::loadView();
    const double side = ScreenTopBar::Height;
    mInfoButton = topBar()->addSubview(
        std::make_shared<ui::Button>(ui::Rect{topBar()->bounds().size.width - side, 0, side, side}));
    mInfoButton->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    mInfoButton->setImage(infoMark(), ui::ControlStateNormal);
    mInfoButton->setHidden(true);
}

std::shared_ptr<TitleLabel> ServicesViewController::labelTitle()
{
    view();
    return topBar()->titleLabel();
}

std::shared_ptr<ui::Button> ServicesViewController::infoButton()
{
    view();
    return mInfoButton;
}
