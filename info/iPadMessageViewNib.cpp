// The interface file "iPadMessageView": the tablet message page as its popover shows it: the
// title across the top, the HTML body below it, and the link button, which the page puts at the
// frame its caller gives (over a spot of the body).

#include "info/iPadMessageViewController.h"

#include "core/ScreenParts.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = iPadMessageViewController::Width;
constexpr double Height = iPadMessageViewController::Height;
constexpr double TitleHeight = 44;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = ScreenParts::root({Width, Height});
    auto title = root->addSubview(std::make_shared<ui::Label>(ui::Rect{10, 0, Width - 20, TitleHeight}));
    title->setTextColor(ui::Color::whiteColor());
    title->setTextAlignment(ui::TextAlignment::Center);
    auto body = root->addSubview(std::make_shared<web::WebView>(ui::Rect{10, TitleHeight, Width - 20, 260}));
    auto link = root->addSubview(std::make_shared<ui::Button>(ui::Rect{10, 325, 280, 45}));
    link->setBackgroundColor(ui::Color::clearColor());

    if (auto* page = dynamic_cast<iPadMessageViewController*>(owner)) {
        page->setTitleLabel(title);
        page->labelTitle = title;
        page->webView = body;
        page->mClickButton = link;
        link->addTarget(owner, [page](ui::Control&) { page->linkClick(); }, ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

void registeriPadMessageViewNib()
{
    if (!ui::Nib::exists("iPadMessageView"))
        ui::Nib::registerBuilder("iPadMessageView", build);
}
