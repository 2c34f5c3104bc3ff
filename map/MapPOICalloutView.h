#pragma once
// The content of a place's callout on the terminal map: the place's name, its category line in
// capitals and, when the place has details, an info button at the right that reports the place.
// Main thread only; made from its interface file "MapPOICalloutView" (loadFromNib), shared.

#include "map/MapPOIItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <string>

class MapPOICalloutViewDelegate;

class MapPOICalloutView : public ui::View {
public:
    static constexpr const char* NibName = "MapPOICalloutView";
    static constexpr double MinimumWidth = 160;
    // Room kept beside a label on the screen: the info view and this much.
    static constexpr double ScreenMargin = 40;

    static std::shared_ptr<MapPOICalloutView> loadFromNib(ui::Responder* owner = nullptr);

    MapPOICalloutViewDelegate* delegate() const { return mDelegate; }
    void setDelegate(MapPOICalloutViewDelegate* delegate) { mDelegate = delegate; }

    // Shows the place: its name (else its subcategory's) in title case, its category line in
    // capitals, the info button only when it has a details id; then sizes labels and view.
    void loadWithPOIItem(MapPOIItem& item);
    // The info button's action: tells the delegate the place's id.
    void infoButtonClick();
    // The label as wide as its text on one line, within the screen less the info view and margin.
    void resizeLabel(ui::Label& label);
    // As wide as the wider label with its left margin on both sides, plus the info view when
    // shown; never under MinimumWidth.
    void resizeView();

    std::int64_t infoId() const { return mInfoId; }
    bool isInfoExist() const { return mIsInfoExist; }

    // Title case of each word ("GATE c7" -> "Gate C7"); any script.
    static std::string capitalizedString(const std::string& text);
    static std::string uppercaseString(const std::string& text);

    // Outlets, set by the interface file.
    std::shared_ptr<ui::Label> titleLabel;
    std::shared_ptr<ui::Label> categoryLabel;
    std::shared_ptr<ui::View> infoView;
    std::shared_ptr<ui::Button> infoButton;

private:
    MapPOICalloutViewDelegate* mDelegate = nullptr;
    std::int64_t mInfoId = 0;
    bool mIsInfoExist = false;
};
