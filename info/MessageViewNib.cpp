// The interface file "MessageView": a close bar at the top with the page's title, the HTML body
// filling the middle, the extra line of text below it and the link button, which the page puts
// at the frame its caller gives (over a spot of the body).

#include "info/MessageViewController.h"

#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 320;
constexpr double Height = 568;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = ScreenParts::root({Width, Height});
    auto bar = ScreenTopBar::addTo(*root);
    const double top = ScreenTopBar::Top + ScreenTopBar::Height;

    auto content = root->addSubview(std::make_shared<web::WebView>(ui::Rect{10, top + 10, Width - 20, 300}));
    auto line = root->addSubview(std::make_shared<ui::Label>(ui::Rect{20, top + 320, Width - 40, 40}));
    line->setTextColor(ui::Color::whiteColor());
    line->setFont(ui::Font::systemFontOfSize(14));
    line->setNumberOfLines(0);
    auto link = root->addSubview(std::make_shared<ui::Button>(ui::Rect{30, 343, 240, 47}));
    link->setBackgroundColor(ui::Color::clearColor());

    if (auto* page = dynamic_cast<MessageViewController*>(owner)) {
        page->mTitle = bar->titleLabel();
        page->setTitleLabel(bar->titleLabel());
        page->setTopSwipeView(bar);
        page->mContent = content;
        page->contentLabel = line;
        page->mButton = link;
        link->addTarget(owner, [page](ui::Control&) { page->linkClick(); }, ui::ControlEventTouchUpInside);
        bar->backButton()->addTarget(owner, [page](ui::Control&) { page->closeClick(); }, ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

void registerMessageViewNib()
{
    if (!ui::Nib::exists("MessageView"))
        ui::Nib::registerBuilder("MessageView", build);
}
