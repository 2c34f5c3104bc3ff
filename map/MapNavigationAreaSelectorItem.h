#pragma once
// The area selector of the map bar: while the map is in front it shows the area's name and a
// drop-down button (the active view); while the search panel is open, "in" the area as the search's
// context (the inactive view). Main thread only; made from its interface file
// "MapNavigationAreaSelectorItem" (loadFromNib), owned by its screen.

#include "map/AreaTextField.h"
#include "map/MapNavigationItem.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFieldDelegate.h"

#include <memory>

class MapNavigationAreaSelectorItem : public MapNavigationItem, public ui::TextFieldDelegate {
public:
    static constexpr const char* NibName = "MapNavigationAreaSelectorItem";
    static constexpr double FadeDuration = 0.3;

    using MapNavigationItem::MapNavigationItem;
    static std::shared_ptr<MapNavigationAreaSelectorItem> loadFromNib(ui::Responder* owner = nullptr);

    // After loading: the fonts, then the departure area.
    void awakeFromNib();

    // 0 departure, 1 arrival: stores it and shows its texts; another value keeps the texts shown.
    void setMapType(int mapType);
    int mapType() const { return mMapType; }

    void showActiveView();
    void showInactiveView();
    // Over 0.3 s when animated, else at once.
    void showActiveViewAnimated(bool animated);
    void showInactiveViewAnimated(bool animated);

    // Action of the drop-down button: the delegate's navigationItemDidAreaSelect.
    void dropDownButtonTap(ui::Button* sender);

    bool textFieldShouldBeginEditing(ui::TextField* textField) override { return false; }

    // Outlets, set by the interface file.
    std::shared_ptr<ui::View> activeView;
    std::shared_ptr<ui::View> inactiveView;
    std::shared_ptr<AreaTextField> areaTextField;
    std::shared_ptr<ui::Button> dropdownButton;
    std::shared_ptr<ui::Label> inactiveLabel;

private:
    int mMapType = 0;
    // The field may have been handed to another delegate since.
    foundation::ScopedDelegation mTextFieldDelegation;
};
