// The interface file "DutyFreeProductInformationViewController": the top bar with back over a
// scrolling page holding the large picture and, below it, the detail area with the name, the store
// title, the price lines and the shopping-list toggle.

#include "shopping/DutyFreeProductInformationViewController.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"

namespace {

// The size the screen is drawn in; the positions below are worked out from it, and the scroll view
// adapts when the root is resized.
constexpr double Width = 320;
constexpr double Height = 568;

// Gives back the label that the parent now holds too, so that it can become an outlet.
std::shared_ptr<ui::Label> label(ui::View& parent, ui::Rect frame, const char* font, double size, ui::Color colour)
{
    auto made = parent.addSubview(std::make_shared<ui::Label>(frame));
    made->setFont(ui::Font::fontWithName(font, size));
    made->setTextColor(colour);
    made->setBackgroundColor(ui::Color::clearColor());
    return made;
}

// Builds all views into local variables first and wires them to the screen at the end, because the
// owner may be absent or of another class.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = ScreenParts::root({Width, Height});
    auto bar = ScreenTopBar::addTo(*root);
    // The page begins right under the bar and takes the rest of the height.
    const double top = ScreenTopBar::Top + ScreenTopBar::Height;
    auto scroll = root->addSubview(std::make_shared<ui::ScrollView>(ui::Rect{0, top, Width, Height - top}));
    // The scroll view absorbs a change in the root's size, while its distance to the edges stays
    // the same.
    scroll->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    // The picture ends at 270, the detail area runs from 280 to 430, and the content height of 440
    // leaves a margin of 10. A change in one of these heights means moving what follows.
    auto image = scroll->addSubview(std::make_shared<ui::ImageView>(ui::Rect{20, 10, Width - 40, 260}));
    image->setContentMode(ui::ContentMode::ScaleAspectFit);
    auto detail = scroll->addSubview(std::make_shared<ui::View>(ui::Rect{0, 280, Width, 150}));
    auto name = label(*detail, {15, 0, Width - 80, 44}, "Ardane-Bold", 18, ui::Color::whiteColor());
    name->setNumberOfLines(2);
    auto shop = label(*detail, {15, 46, Width - 80, 20}, "Ardane-Regular", 12, CustomColor::mintColor());
    auto line = [&](double y, std::shared_ptr<ui::View>& view, std::shared_ptr<ui::Label>& title,
                    std::shared_ptr<ui::Label>& amount) {
        view = detail->addSubview(std::make_shared<ui::View>(ui::Rect{15, y, 200, 26}));
        title = label(*view, {0, 0, 100, 26}, "Ardane-Regular", 15, ui::Color::rgb255(200, 200, 200));
        amount = label(*view, {100, 0, 100, 26}, "Ardane-Bold", 18, ui::Color::whiteColor());
    };
    std::shared_ptr<ui::View> price1, price2;
    std::shared_ptr<ui::Label> title1, amount1, title2, amount2;
    line(70, price1, title1, amount1);
    line(98, price2, title2, amount2);
    // The button starts at 264, clear of the name, which ends at 15 + 240 = 255.
    auto fav = detail->addSubview(std::make_shared<ui::Button>(ui::Rect{Width - 56, 4, 44, 44}));
    fav->setImage(ui::Image::imageNamed("favorite_add"), ui::ControlStateNormal);
    scroll->setContentSize({Width, 440});
    // Added to the root and not to the page, so it does not scroll. Its centre, 140 below the bar,
    // is the middle of the picture, which spans 10 to 270.
    auto loading = root->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge));
    loading->setCenter({Width / 2, top + 140});
    // Lets the screen's answer handlers just stop the indicator, without hiding it themselves.
    loading->setHidesWhenStopped(true);

    // Gives null for a missing owner or one of another class; the views are then returned without
    // outlets or actions.
    if (auto* screen = dynamic_cast<DutyFreeProductInformationViewController*>(owner)) {
        screen->setView(root);
        screen->setTitleLabel(bar->titleLabel());
        screen->mLoading = loading;
        screen->nameLabel = name;
        screen->shopNameLabel = shop;
        screen->price1View = price1;
        screen->price1TitleLabel = title1;
        screen->price1Label = amount1;
        screen->price2View = price2;
        screen->price2TitleLabel = title2;
        screen->price2Label = amount2;
        screen->shopDetailView = detail;
        screen->favButton = fav;
        screen->detailImage = image;
        screen->scroll = scroll;
        // The handlers capture a plain pointer: the screen holds these views, so a shared pointer
        // in them would form a cycle and keep the screen alive.
        bar->backButton()->addTarget(screen, [screen](ui::Control&) { screen->closeClick(); },
                                     ui::ControlEventTouchUpInside);
        fav->addTarget(screen, [screen](ui::Control&) { screen->addToFavorite(); }, ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

// The screen's constructor calls this each time; the check keeps the first registration.
void registerDutyFreeProductInformationViewControllerNib()
{
    if (!ui::Nib::exists("DutyFreeProductInformationViewController"))
        ui::Nib::registerBuilder("DutyFreeProductInformationViewController", build);
}
