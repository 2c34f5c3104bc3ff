/*
 * Builds the view tree from fixed sizes, then wires it to the page that asked for it. Views inside
 * the scroll view are stacked by a running y, while the failure line and the record's spinner hang
 * on the root and stay put when the content scrolls. Wiring comes last because it hands the
 * finished views to the owner's fields and attaches the two button actions. Only the root is
 * returned; the rest is reached through it.
 */
#include "shopping/MagazinePromoViewNib.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "platform/ui/Font.h"
#include "shopping/BaseMagazinePromoViewController.h"

std::vector<std::shared_ptr<ui::View>> buildMagazinePromoView(ui::Responder* owner, const MagazinePromoViewGeometry& g)
{
    const double width = g.screen.width;
    const double top = ScreenTopBar::Top + ScreenTopBar::Height;
    auto root = ScreenParts::root(g.screen);

    auto scroll = root->addSubview(std::make_shared<ui::ScrollView>(ui::Rect{0, top, width, g.screen.height - top}));
    scroll->setBackgroundColor(ui::Color::whiteColor());
    scroll->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    auto cover = scroll->addSubview(std::make_shared<ui::ImageView>(g.cover));
    cover->setContentMode(ui::ContentMode::ScaleAspectFit);
    auto coverSpinner = scroll->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray));
    // Centres the 20 pt spinner on the cover: for a cover at x 20 and 280 wide, its left edge is
    // 20 + 140 - 10 = 150.
    coverSpinner->setFrame({g.cover.origin.x + g.cover.size.width / 2 - 10, g.cover.origin.y + g.cover.size.height / 2 - 10, 20, 20});

    // From here y is the top of the next view. A cover ending at 210 with a margin of 10 puts the
    // edition line at 220; an edition height of 40 then puts the description at 270.
    double y = g.cover.origin.y + g.cover.size.height + g.margin;
    auto edition = scroll->addSubview(
        std::make_shared<ui::Label>(ui::Rect{g.margin, y, width - 2 * g.margin, g.editionHeight}));
    edition->setFont(ui::Font::boldSystemFontOfSize(g.editionFontSize));
    edition->setTextColor(ui::Color::rgb255(50, 50, 50));
    edition->setTextAlignment(ui::TextAlignment::Center);
    edition->setNumberOfLines(0);
    y += g.editionHeight + g.margin;

    auto description = scroll->addSubview(
        std::make_shared<web::WebView>(ui::Rect{g.margin, y, width - 2 * g.margin, g.descriptionHeight}));
    // The web view lies inside the page's own scroll view, so its inner scrolling is off and the
    // page scrolls as one.
    description->scrollView().setScrollEnabled(false);
    y += g.descriptionHeight + g.margin;

    auto button = scroll->addSubview(
        std::make_shared<ui::Button>(ui::Rect{(width - g.button.width) / 2, y, g.button.width, g.button.height}));
    button->setBackgroundColor(CustomColor::customePurpleColor());
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->setCornerRadius(4);

    auto failed = root->addSubview(std::make_shared<ui::Label>(ui::Rect{20, g.screen.height / 2 - 40, width - 40, 80}));
    failed->setTextColor(ui::Color::whiteColor());
    failed->setTextAlignment(ui::TextAlignment::Center);
    failed->setNumberOfLines(0);
    failed->setHidden(true);
    auto dataSpinner = root->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge));
    dataSpinner->setFrame({width / 2 - 18, g.screen.height / 2 - 18, 37, 37});
    dataSpinner->startAnimating();

    auto bar = ScreenTopBar::addTo(*root);

    // For an owner of another class the cast gives null: the views are still built and returned,
    // but no field is set and the buttons do nothing.
    if (auto* page = dynamic_cast<BaseMagazinePromoViewController*>(owner)) {
        page->topBar = bar;
        page->setTitleLabel(bar->titleLabel());
        page->setTopSwipeView(bar);
        page->scrollView = scroll;
        page->coverImageView = cover;
        page->editionLabel = edition;
        page->descriptionWebView = description;
        page->downloadAppButton = button;
        page->failedToLoadLabel = failed;
        page->loadingIndicator = coverSpinner;
        page->dataLoadingIndicator = dataSpinner;
        // The handler holds the page as a bare pointer, which does not keep it alive.
        bar->backButton()->addTarget(owner, [page](ui::Control&) { page->dismissController(); },
                                     ui::ControlEventTouchUpInside);
        button->addTarget(owner, [page](ui::Control&) { page->downloadApp(); }, ui::ControlEventTouchUpInside);
    }
    return {root};
}
