#pragma once
// A flow layout for cards standing in two columns: each card follows the card two places before it
// (9 pt below it) instead of waiting for the taller card of the line before, so columns of unequal
// cards leave no gaps. Cards are only ever moved up; x, width and height stay as the flow placed
// them, and supplementary views stay where the flow put them. With one card per line it would lay
// card n over card n − 1, so one-column grids take the plain flow. Main thread only.

#include "platform/ui/CollectionViewFlowLayout.h"

class PromotionsFlowLayout : public ui::CollectionViewFlowLayout {
public:
    static constexpr double CardSpacing = 9;

    std::vector<ui::CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(ui::Rect rect) override;
    std::optional<ui::CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(ui::IndexPath indexPath) override;
};
