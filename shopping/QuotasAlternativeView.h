#pragma once
// One alternative of an allowance: a small picture over its caption, one of the three slots of an
// allowance row. Main thread only; owned by its cell.

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>

class QuotasAlternativeView : public ui::View {
public:
    static constexpr double Width = 70;
    static constexpr double PictureSide = 40;

    explicit QuotasAlternativeView(ui::Rect frame = {});

    // Empties caption and picture.
    void clear();

    std::shared_ptr<ui::Label> alternativeItemTitle;
    std::shared_ptr<ui::ImageView> alternativeItemImageView;

    // The picture centred at the top at its own size (at most the slot's width), the caption below.
    void layoutSubviews() override;
};
