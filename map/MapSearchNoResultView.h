#pragma once
// The 48-point footer under an empty section of the map's search table: a spinner while the
// browse lists are still being filled, else the no-result text over a divider.
// Main thread only; made from its interface file "MapSearchNoResultView" (loadFromNib).

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>

class MapSearchNoResultView : public ui::View {
public:
    static constexpr const char* NibName = "MapSearchNoResultView";
    static constexpr double Height = 48;

    static std::shared_ptr<MapSearchNoResultView> loadFromNib(ui::Responder* owner = nullptr);

    // What loading from the interface file ends with: the font and the no-result text.
    void awakeFromNib();
    // True: the spinner turns and the text and divider hide; false: the reverse.
    void setDataLoadingState(bool loading);

    // Outlets, set by the interface file.
    std::shared_ptr<ui::Label> text;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator;
    std::shared_ptr<ui::View> dividerView;
};
