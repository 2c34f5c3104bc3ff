#pragma once
// The list of the terminal's two areas that drops from the area selector: one button per area, the
// shown area's selected; a pick reports the area. Hidden at first; shown and hidden with a fade.
// Main thread only; made from its interface file "MapAreasDropDownListView" (loadFromNib), owned
// by its screen, the delegate not owned.

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <memory>

class MapAreasDropDownListViewDelegate;

class MapAreasDropDownListView : public ui::View {
public:
    static constexpr const char* NibName = "MapAreasDropDownListView";
    static constexpr double FadeDuration = 0.3;

    using ui::View::View;
    static std::shared_ptr<MapAreasDropDownListView> loadFromNib(ui::Responder* owner = nullptr);

    // After loading: the stretched background, the buttons' fonts and titles, hidden at alpha 0.
    void awakeFromNib();

    MapAreasDropDownListViewDelegate* delegate() const { return mDelegate; }
    void setDelegate(MapAreasDropDownListViewDelegate* delegate) { mDelegate = delegate; }

    // 0 departure, 1 arrival: stores it and reloads the buttons.
    void setCurrentArea(int area);
    int currentArea() const { return mCurrentArea; }
    // Only the current area's button selected (none for another value).
    void reloadButtons();

    // Not hidden, alpha 1.
    void show();
    // Alpha 0; the view stays in place and is not flagged hidden.
    void hide();
    void showAnimated(bool animated);
    // Animated: fades out, then flags the view hidden. Not animated, or while a fade-out runs:
    // transparent at once (the running fade still flags it hidden when it ends).
    void hideAnimated(bool animated);
    bool isInHidingProcess() const { return mIsInHidingProcess; }

    // Action of both buttons: the departure button picks 0, any other 1.
    void buttonTap(ui::Button* sender);

    // Outlets, set by the interface file.
    std::shared_ptr<ui::Button> departureButton;
    std::shared_ptr<ui::Button> arrivalButton;
    std::shared_ptr<ui::ImageView> backgourndImageView;

private:
    MapAreasDropDownListViewDelegate* mDelegate = nullptr;
    int mCurrentArea = 0;
    bool mIsInHidingProcess = false;
};
