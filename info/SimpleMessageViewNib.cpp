// The interface file "SimpleMessageView": the title between two image buttons (left and right,
// both closing the page unless given other targets) and the HTML body below.

#include "info/MessageViewController.h"

#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 320;
constexpr double Height = 568;

// Builds the views for whatever owner asks, in the coordinates of a 320 by 568 page, but connects
// outlets and actions only when the owner is a MessageViewController.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = ScreenParts::root({Width, Height});
    const double top = ScreenTopBar::Top;
    // Starts at 50 and is 220 wide, so it ends at 270 and leaves 6 points between the title and
    // each 44-point button.
    auto title = root->addSubview(std::make_shared<TitleLabel>(ui::Rect{50, top, Width - 100, ScreenTopBar::Height}));
    title->setTextColor(ui::Color::whiteColor());
    title->setTextAlignment(ui::TextAlignment::Center);
    auto left = root->addSubview(std::make_shared<ui::Button>(ui::Rect{0, top, 44, 44}));
    auto right = root->addSubview(std::make_shared<ui::Button>(ui::Rect{Width - 44, top, 44, 44}));
    const double below = top + ScreenTopBar::Height;
    // Keeps 10 points free above and below: if `below` were 64, the body would start at 74, be 484
    // high and end at 558 of 568.
    auto content = root->addSubview(std::make_shared<web::WebView>(ui::Rect{10, below + 10, Width - 20, Height - below - 20}));

    if (auto* page = dynamic_cast<MessageViewController*>(owner)) {
        page->mTitle = title;
        page->setTitleLabel(title);
        page->mContent = content;
        page->leftButton = left;
        page->rightButton = right;
        // The page is captured as a plain pointer because it holds this button itself; a shared
        // pointer here would form a cycle and keep both alive.
        left->addTarget(owner, [page](ui::Control&) { page->leftButtonClick(); }, ui::ControlEventTouchUpInside);
        right->addTarget(owner, [page](ui::Control&) { page->rightButtonClick(); }, ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

void registerSimpleMessageViewNib()
{
    if (!ui::Nib::exists("SimpleMessageView"))
        ui::Nib::registerBuilder("SimpleMessageView", build);
}
