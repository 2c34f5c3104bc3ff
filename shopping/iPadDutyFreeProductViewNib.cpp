// The interface file "iPadDutyFreeProductView": the panel over the whole tablet screen, dimming
// it, with its white framed box in the middle: the title and the close button at the top, then the
// scrolled picture and description.

#include "shopping/iPadDutyFreeProductView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 768;
constexpr double Height = 1024;
constexpr double BoxWidth = 540;
constexpr double BoxHeight = 720;
constexpr double Margin = 20;
constexpr double ContentTop = 60;

// The owner is ignored, because the outlets and the close action belong to the panel itself.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto panel = std::make_shared<iPadDutyFreeProductView>(ui::Rect{0, 0, Width, Height});
    panel->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    panel->setBackgroundColor(ui::Color::white(0, 0.4));
    // The box is centred at x 114 and y 152 in the 768 by 1024 panel. Its four flexible margins
    // keep it in the middle when the panel is resized.
    auto box = panel->addSubview(
        std::make_shared<ui::View>(ui::Rect{(Width - BoxWidth) / 2, (Height - BoxHeight) / 2, BoxWidth, BoxHeight}));
    box->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin
                             | ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin);
    // The box stays clear here; awakeFromNib puts the white frame into it through
    // popOverbackground.
    box->setBackgroundColor(ui::Color::clearColor());

    // The title runs from 20 to 460 and the close button starts at 480, so a long title does not
    // reach under it.
    auto title = box->addSubview(std::make_shared<ui::Label>(ui::Rect{Margin, 14, BoxWidth - 100, 30}));
    title->setTextColor(ui::Color::blackColor());
    title->setBackgroundColor(ui::Color::clearColor());
    auto close = box->addSubview(std::make_shared<ui::Button>(ui::Rect{BoxWidth - 60, 8, 50, 40}));
    close->setTitle("\u2715", ui::ControlStateNormal);
    close->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);

    // The scrolled area is 500 wide and 640 high, which leaves the margin of 20 at the sides and
    // the bottom.
    const double contentWidth = BoxWidth - 2 * Margin;
    auto scroll = box->addSubview(
        std::make_shared<ui::ScrollView>(ui::Rect{Margin, ContentTop, contentWidth, BoxHeight - ContentTop - Margin}));
    scroll->setBackgroundColor(ui::Color::clearColor());
    // The picture starts with no size and the page below with a height of 1, since layoutContent
    // sizes both once the content is there.
    auto picture = scroll->addSubview(std::make_shared<ImageViewWithUrlImage>(ui::Rect{0, 0, 0, 0}));
    picture->setBackgroundColor(ui::Color::clearColor());
    picture->setContentMode(ui::ContentMode::ScaleAspectFit);
    auto page = scroll->addSubview(std::make_shared<web::WebView>(ui::Rect{0, iPadDutyFreeProductView::Gap, contentWidth, 1}));

    panel->titleLabel = title;
    panel->detailScroll = scroll;
    panel->detailImageView = picture;
    panel->descriptionWebView = page;
    panel->popOverbackground = box;
    // A raw pointer is enough, as the button lives inside the panel. A shared one would make the
    // panel keep itself alive.
    iPadDutyFreeProductView* target = panel.get();
    close->addTarget(target, [target](ui::Control&) { target->closeClicked(); }, ui::ControlEventTouchUpInside);
    return {panel};
}

} // namespace

void registeriPadDutyFreeProductViewNib()
{
    // loadFromNib calls this on each load, so an already registered builder has to be left in
    // place.
    if (!ui::Nib::exists(iPadDutyFreeProductView::NibName))
        ui::Nib::registerBuilder(iPadDutyFreeProductView::NibName, build);
}
