#pragma once
// The top bar of the phone's feature screens, under the status bar: a back chevron at the left and
// the screen's title in the middle, on the screen grey. Interface files add it to their root view
// and wire the back button themselves. Main thread only.

#include "core/TitleLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

#include <memory>

class ScreenTopBar : public ui::View {
public:
    static constexpr double Top = 20;
    static constexpr double Height = 44;

    // Adds a bar across the top of `root` (below the status bar) and returns it.
    static std::shared_ptr<ScreenTopBar> addTo(ui::View& root);

    explicit ScreenTopBar(ui::Rect frame);

    const std::shared_ptr<ui::Button>& backButton() const { return m_backButton; }
    const std::shared_ptr<TitleLabel>& titleLabel() const { return m_titleLabel; }

private:
    std::shared_ptr<ui::Button> m_backButton;
    std::shared_ptr<TitleLabel> m_titleLabel;
};
