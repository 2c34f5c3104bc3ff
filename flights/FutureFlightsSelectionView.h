#pragma once
// One direction option of the future-flight entry (from or to the home airport): a check mark and
// a text that turn mint when chosen; a tap on the option not chosen chooses it and runs its
// callback. Main thread only; made by the interface file "FutureFlightsView", which calls
// initialize() once the outlets are set.

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <functional>

class FutureFlightsSelectionView : public ui::View {
public:
    using SelectionCallback = std::function<void(FutureFlightsSelectionView&)>;

    explicit FutureFlightsSelectionView(ui::Rect frame = {});

    // Adds the tap recognizer and gives the check mark its picture "check".
    void initialize();
    // A tap: nothing when already chosen; else chooses this option and runs the callback.
    void tapped();

    bool highlight() const { return m_highlight; }
    void setHighlight(bool highlight);

    const SelectionCallback& selectionCallback() const { return m_selectionCallback; }
    void setSelectionCallback(SelectionCallback callback) { m_selectionCallback = std::move(callback); }

    // Outlets, not owned (they are subviews of this view).
    ui::ImageView* highlightImageView = nullptr;
    ui::Label* titleLabel = nullptr;

private:
    bool m_highlight = false;
    SelectionCallback m_selectionCallback;
};
