// The interface file "iPadShopDetailView": the panel over the whole tablet screen with its box in
// the middle: the shop's name and the close button at the top, the scrolled content 636 points
// wide (logo, product pictures, description, location map), the opening hours in the band below it
// and the phone text at the bottom.

#include "shopping/iPadShopDetailView.h"

#include "core/CustomColor.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 768;
constexpr double Height = 1024;
constexpr double Margin = 20;
constexpr double ContentWidth = iPadShopDetailView::CentringWidth;
// 636 + 40 = 676, which leaves 46 points on either side of the 768-point panel.
constexpr double BoxWidth = ContentWidth + 2 * Margin;
constexpr double ContentTop = 60;
constexpr double ContentHeight = 620;
constexpr double PhoneHeight = 30;
// 60 + 620 + 149 + 30 + 20 = 879, so the box starts 72.5 points from the top. A change to one band
// moves the box and the phone line with it.
constexpr double BoxHeight = ContentTop + ContentHeight + iPadShopDetailView::HoursBand + PhoneHeight + Margin;

// Builds the panel and sets its outlets itself, without using the owner. The delegates are not
// linked here: loadFromNib calls awakeFromNib afterwards, and that skips a web view or table whose
// outlet is empty.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto panel = std::make_shared<iPadShopDetailView>(ui::Rect{0, 0, Width, Height});
    panel->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    auto box = panel->addSubview(
        std::make_shared<ui::View>(ui::Rect{(Width - BoxWidth) / 2, (Height - BoxHeight) / 2, BoxWidth, BoxHeight}));
    // The panel stretches with its superview, while the box keeps its size and stays in the
    // middle.
    box->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin
                             | ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin);

    // The title ends at 20 + 576 = 596, short of the close button, which starts at 616.
    auto title = box->addSubview(std::make_shared<ui::Label>(ui::Rect{Margin, 16, BoxWidth - 100, 30}));
    title->setTextColor(ui::Color::whiteColor());
    auto close = box->addSubview(std::make_shared<ui::Button>(ui::Rect{BoxWidth - 60, 8, 50, 40}));
    close->setTitle("\u2715", ui::ControlStateNormal);
    close->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);

    auto content = box->addSubview(std::make_shared<ui::ScrollView>(ui::Rect{Margin, ContentTop, ContentWidth, ContentHeight}));
    content->setBackgroundColor(ui::Color::clearColor());
    auto logo = content->addSubview(std::make_shared<Image>(ui::Rect{(ContentWidth - 240) / 2, 0, 240, 100}));
    logo->setBackgroundColor(ui::Color::clearColor());
    // Starts with no height, since loadPictures sets it from the number of product pictures.
    auto photos = content->addSubview(std::make_shared<ui::ScrollView>(ui::Rect{0, 0, ContentWidth, 0}));
    photos->setBackgroundColor(ui::Color::clearColor());
    // 110 is the logo's 100 plus a gap of 10; the map's 121 adds this view's height of 1 and
    // another gap. These are the places showImage computes when there are no product pictures.
    auto descr = content->addSubview(std::make_shared<web::WebView>(ui::Rect{0, 110, ContentWidth, 1}));
    descr->setBackgroundColor(ui::Color::clearColor());
    descr->setTextColor(ui::Color::whiteColor());
    auto map = content->addSubview(std::make_shared<Image>(ui::Rect{(ContentWidth - 400) / 2, 121, 400, 240}));
    map->setBackgroundColor(ui::Color::clearColor());

    // The band runs from 680 to 829, where the phone line begins (879 - 20 - 30).
    auto table = box->addSubview(std::make_shared<ui::TableView>(
        ui::Rect{Margin, ContentTop + ContentHeight, ContentWidth, iPadShopDetailView::HoursBand}));
    table->setBackgroundColor(ui::Color::clearColor());
    table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    // Seven rows of 21 take 147 of the 149 points. With scrolling off, rows beyond those would not
    // fit and could not be reached.
    table->setScrollEnabled(false);

    auto phone = box->addSubview(std::make_shared<ui::Label>(
        ui::Rect{Margin, BoxHeight - Margin - PhoneHeight, ContentWidth, PhoneHeight}));
    phone->setFont(ui::Font::fontWithName("Ardane-Bold", 18));
    phone->setTextColor(CustomColor::mintColor());
    phone->setTextAlignment(ui::TextAlignment::Center);

    panel->setBackgroundView(box);
    panel->setTitleLabel(title);
    panel->setCloseButton(close);
    panel->mTitle = title;
    // showImage returns early unless the content, logo, pictures, description and map outlets are
    // all set.
    panel->mContent = content;
    panel->mLogo = logo;
    panel->mPhotos = photos;
    panel->mDescr = descr;
    panel->mMap = map;
    panel->mTable = table;
    panel->mPhone = phone;
    // The plain pointer avoids a cycle: the panel owns the box, the box the button, and the button
    // this handler.
    iPadShopDetailView* target = panel.get();
    close->addTarget(target, [target](ui::Control&) { target->closeClick(); }, ui::ControlEventTouchUpInside);
    return {panel};
}

} // namespace

void registeriPadShopDetailViewNib()
{
    // loadFromNib calls this before every load, so an existing registration has to be left alone.
    if (!ui::Nib::exists(iPadShopDetailView::NibName))
        ui::Nib::registerBuilder(iPadShopDetailView::NibName, build);
}
