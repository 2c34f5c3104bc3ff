/*
 * Dresses the area list once its interface file has built it, keeps the two buttons in step with
 * the current area, and fades the list in and out. Loading goes through loadFromNib, which runs
 * awakeFromNib to set the picture and titles and leave the list hidden. A tap reaches buttonTap,
 * which stores the area, updates the selection and then tells the delegate. Hiding has two parts,
 * transparency and the hidden flag, and mIsInHidingProcess marks the time between them.
 */
#include "map/MapAreasDropDownListView.h"

#include "map/MapAreasDropDownListViewDelegate.h"
#include "map/MapBundle.h"
#include "map/MapFontManager.h"
#include "map/MapLocalization.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Nib.h"

void registerMapAreasDropDownListViewNib();

std::shared_ptr<MapAreasDropDownListView> MapAreasDropDownListView::loadFromNib(ui::Responder* owner)
{
    // The builder must be registered before the load, which finds it by name.
    registerMapAreasDropDownListViewNib();
    auto list = std::dynamic_pointer_cast<MapAreasDropDownListView>(ui::Nib::loadFirst(NibName, owner));
    if (list)
        list->awakeFromNib();
    return list;
}

void MapAreasDropDownListView::awakeFromNib()
{
    if (auto picture = MapBundle::sharedInstance().loadImageWithName("map_dropdown_list_background");
        picture && backgourndImageView) {
        ui::Size size = picture->size();
        // Caps of half the picture's size keep its edges unstretched: a 20 by 10 picture gets 10
        // at left and right and 5 at top and bottom.
        double v = size.height / 2, h = size.width / 2;
        backgourndImageView->setImage(picture->resizableImageWithCapInsets({v, h, v, h}));
    }
    const auto& font = MapFontManager::sharedInstance().ardaneLight_13_5();
    auto dress = [&](ui::Button* button, const char* key) {
        if (!button)
            return;
        button->titleLabel()->setFont(font);
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        button->setTitle(MapLocalization::text(key), ui::ControlStateNormal);
    };
    dress(departureButton.get(), "navigation_bar.area.departure");
    dress(arrivalButton.get(), "navigation_bar.area.arrival");
    mIsInHidingProcess = false;
    setHidden(true);
    setAlpha(0);
}

void MapAreasDropDownListView::setCurrentArea(int area)
{
    mCurrentArea = area;
    reloadButtons();
}

void MapAreasDropDownListView::reloadButtons()
{
    if (departureButton)
        departureButton->setSelected(mCurrentArea == 0);
    if (arrivalButton)
        arrivalButton->setSelected(mCurrentArea == 1);
}

void MapAreasDropDownListView::show()
{
    setHidden(false);
    setAlpha(1);
}

void MapAreasDropDownListView::hide()
{
    setAlpha(0);
}

void MapAreasDropDownListView::showAnimated(bool animated)
{
    if (!animated) {
        show();
        return;
    }
    // The flag is cleared before the fade starts, since a hidden view is not drawn while its alpha
    // rises.
    setHidden(false);
    ui::Animation::animate(FadeDuration, [this] { show(); });
}

void MapAreasDropDownListView::hideAnimated(bool animated)
{
    if (!animated || mIsInHidingProcess) {
        hide();
        return;
    }
    mIsInHidingProcess = true;
    std::weak_ptr<View> weakSelf = weak_from_this();
    // The fade ends hidden even when a later hide cut it short.
    ui::Animation::animate(FadeDuration, [this] { hide(); }, [weakSelf](bool) {
        // The list may be gone when the fade ends; the weak pointer then locks to null and nothing
        // is done.
        if (auto self = std::static_pointer_cast<MapAreasDropDownListView>(weakSelf.lock())) {
            self->setHidden(true);
            self->mIsInHidingProcess = false;
        }
    });
}

void MapAreasDropDownListView::buttonTap(ui::Button* sender)
{
    // A null sender counts as arrival, and so does any sender while departureButton is unset.
    int area = sender && sender == departureButton.get() ? 0 : 1;
    setCurrentArea(area);
    reloadButtons();
    if (mDelegate)
        mDelegate->areasDropDownList(*this, area);
}
