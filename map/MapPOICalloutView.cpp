/*
 * Fills a place's callout with its texts and fits it to them. Loading a place sets fonts and texts
 * first, then the info view's visibility, then the label widths and last the view's width, each
 * step using the results of those before. The id kept from that load is what the info button later
 * reports to the delegate.
 */
#include "map/MapPOICalloutView.h"

#include "map/MapFontManager.h"
#include "map/MapPOICalloutViewDelegate.h"
#include "map/MapSubcategoryItem.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasure.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>

void registerMapPOICalloutViewNib();

std::shared_ptr<MapPOICalloutView> MapPOICalloutView::loadFromNib(ui::Responder* owner)
{
    registerMapPOICalloutViewNib();
    return std::dynamic_pointer_cast<MapPOICalloutView>(ui::Nib::loadFirst(NibName, owner));
}

// The root locale keeps the result independent of the device's language; with a null break
// iterator ICU finds the word boundaries itself.
std::string MapPOICalloutView::capitalizedString(const std::string& text)
{
    std::string result;
    icu::UnicodeString::fromUTF8(text).toTitle(nullptr, icu::Locale::getRoot()).toUTF8String(result);
    return result;
}

std::string MapPOICalloutView::uppercaseString(const std::string& text)
{
    std::string result;
    icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getRoot()).toUTF8String(result);
    return result;
}

void MapPOICalloutView::loadWithPOIItem(MapPOIItem& item)
{
    // A place without an id is reported as 0.
    mInfoId = item.id().value_or(0);
    std::string title = item.title().value_or("");
    if (title.empty()) {
        if (auto subcategory = item.subcategory())
            title = subcategory->title().value_or("");
    }
    const auto& fonts = MapFontManager::sharedInstance();
    if (titleLabel) {
        titleLabel->setFont(fonts.ardaneMedium_16_0());
        titleLabel->setText(capitalizedString(title));
    }
    if (categoryLabel) {
        categoryLabel->setFont(fonts.ardaneMedium_10_0());
        categoryLabel->setText(uppercaseString(item.categoryFullString()));
    }
    // The details id only decides whether the button shows; the id reported stays the place's own.
    mIsInfoExist = item.infoId().has_value();
    if (infoView)
        infoView->setHidden(!mIsInfoExist);
    if (titleLabel)
        resizeLabel(*titleLabel);
    if (categoryLabel)
        resizeLabel(*categoryLabel);
    resizeView();
}

void MapPOICalloutView::infoButtonClick()
{
    if (mDelegate)
        mDelegate->poiCallout(*this, mInfoId);
}

void MapPOICalloutView::resizeLabel(ui::Label& label)
{
    const double infoWidth = infoView ? infoView->frame().size.width : 0;
    // On a 320-point screen with a 44-point info view the label may take 320 - 44 - 40 = 236
    // points. The info view's width is taken off even while it is hidden.
    const double room = ui::Screen::main().bounds().size.width - infoWidth - ScreenMargin;
    ui::Rect frame = label.frame();
    // The lower bound keeps the width from going negative when the screen leaves no room.
    frame.size.width = std::max(0.0, std::min(ui::TextMeasure::lineWidth(label.text(), label.font()), room));
    label.setFrame(frame);
}

void MapPOICalloutView::resizeView()
{
    const ui::Label* wider = nullptr;
    for (const ui::Label* label : {titleLabel.get(), categoryLabel.get()}) {
        if (label && (!wider || label->frame().size.width > wider->frame().size.width))
            wider = label;
    }
    // A label at x 12 and 100 wide gives 124, or 168 with a 44-point info view; one 50 wide gives
    // 74 + 44 = 118 and is raised to 160.
    double width = wider ? wider->frame().origin.x * 2 + wider->frame().size.width : 0;
    const bool infoShown = infoView && !infoView->isHidden();
    if (infoShown)
        width += infoView->frame().size.width;
    width = std::max(width, MinimumWidth);

    ui::Rect frame = this->frame();
    frame.size.width = width;
    setFrame(frame);
    if (infoView) {
        ui::Rect info = infoView->frame();
        // Keeps the info view against the right edge, also when the minimum has widened the view.
        info.origin.x = width - info.size.width;
        infoView->setFrame(info);
    }
}
