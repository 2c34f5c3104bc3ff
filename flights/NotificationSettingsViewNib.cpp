// The interface file "NotificationSettingsViewController": the top bar with the way back and the
// title, a heading and its explanation, a separator line, and the list of settings below.

#include "flights/NotificationSettingsViewController.h"

#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "platform/ui/Nib.h"

namespace {

// Frames are laid out for a canvas of 320 by 568; the flexible widths set below let the labels and
// the separator follow a root of another width.
constexpr double Width = 320;
constexpr double Height = 568;
constexpr double Margin = 15;

std::shared_ptr<ui::Label> label(ui::View& root, ui::Rect frame, const char* font, double size, ui::Color color)
{
    auto text = root.addSubview(std::make_shared<ui::Label>(frame));
    text->setFont(ui::Font::fontWithName(font, size));
    text->setTextColor(color);
    // Zero means no line limit, so a longer translation wraps inside its frame.
    text->setNumberOfLines(0);
    text->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    return text;
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = ScreenParts::root({Width, Height});
    auto bar = ScreenTopBar::addTo(*root);

    // A running offset from here down: each part adds its own height and the gap after it. The
    // heading takes 22 + 2 = 24 and the explanation 40 + 8 = 48, so the separator lies 72 points
    // below the heading's top and the list 72.5.
    double top = ScreenTopBar::Top + ScreenTopBar::Height + 12;
    auto heading = label(*root, {Margin, top, Width - 2 * Margin, 22}, "Ardane-Bold", 15, ui::Color::whiteColor());
    top += 24;
    auto explanation = label(*root, {Margin, top, Width - 2 * Margin, 40}, "Ardane-Regular", 13,
                             ui::Color::rgb255(211, 211, 211));
    top += 48;
    auto separator = root->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, top, Width, 0.5}));
    separator->setBackgroundColor(ui::Color::lightGrayColor());
    separator->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    top += 0.5;
    // The list takes whatever height remains, so its lower edge meets the bottom of the canvas
    // however the parts above are sized.
    auto table = ScreenParts::addList(*root, {0, top, Width, Height - top});
    table->setRowHeight(NotificationSettingsCell::Height);

    // With a null owner, or one of another type, the views are still built and returned, just
    // without outlets or a back action.
    if (auto* screen = dynamic_cast<NotificationSettingsViewController*>(owner)) {
        screen->setTitleLabel(bar->titleLabel());
        screen->setTopSwipeView(bar);
        screen->tableView = table;
        screen->topTitleLabel = heading;
        screen->subTitleLabel = explanation;
        screen->seperatorImageView = separator;
        // The handler captures a plain pointer because the screen owns these views, and a shared
        // one would keep it alive through its own button. The screen must therefore exist whenever
        // the button can fire.
        bar->backButton()->addTarget(screen, [screen](ui::Control&) { screen->closeTouched(); },
                                     ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

void registerNotificationSettingsViewNib()
{
    // Each new screen calls this from its constructor; the test keeps the name from being
    // registered twice.
    if (!ui::Nib::exists("NotificationSettingsViewController"))
        ui::Nib::registerBuilder("NotificationSettingsViewController", build);
}
