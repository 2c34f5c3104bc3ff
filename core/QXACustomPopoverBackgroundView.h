#pragma once
// The frame of the tablet menu's messages popover: the panels' shadowed picture around the content
// with a 5-point margin, and no arrow (where the platform says the arrow points is kept but not
// drawn). Main thread only.

#include "platform/ui/ImageView.h"
#include "platform/ui/PopoverBackgroundView.h"

#include <memory>

class QXACustomPopoverBackgroundView : public ui::PopoverBackgroundView {
public:
    explicit QXACustomPopoverBackgroundView(ui::Rect frame = {});

    static double arrowBase() { return 0; }
    static double arrowHeight() { return 0; }
    static ui::EdgeInsets contentViewInsets() { return {5, 5, 5, 5}; }

    // The picture, covering the whole view and following its size.
    const std::shared_ptr<ui::ImageView>& backgroundImageView() const { return m_backgroundImageView; }

private:
    std::shared_ptr<ui::ImageView> m_backgroundImageView;
};
