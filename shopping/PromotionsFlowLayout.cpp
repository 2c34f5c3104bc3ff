/*
 * Closes the gaps a line-based flow leaves between two columns of unequal cards. The single-item
 * method computes a card's place from the cards above it in its column, and the rect method takes
 * its cell frames from there, so both give the same answer.
 */
#include "shopping/PromotionsFlowLayout.h"

#include <vector>

std::optional<ui::CollectionViewLayoutAttributes> PromotionsFlowLayout::layoutAttributesForItemAtIndexPath(ui::IndexPath indexPath)
{
    auto attributes = ui::CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(indexPath);
    if (!attributes || indexPath.row < 2)
        return attributes;
    // Walk down the chain n, n − 2, ... once, then settle each card from the bottom of the chain up.
    std::vector<ui::CollectionViewLayoutAttributes> chain{*attributes};
    for (int row = indexPath.row - 2; row >= 0; row -= 2) {
        // The base class is named on purpose: calling the override here would walk the rest of the
        // column again for each card.
        auto earlier = ui::CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath({indexPath.section, row});
        if (!earlier)
            break;
        chain.push_back(*earlier);
    }
    // Starts at the second-topmost card, as the topmost keeps its flow place. If card 0 ends at
    // 100 and the flow put card 2 at 159, card 2 moves to 109; being 50 high it ends at 159, so
    // card 4 may start no lower than 168.
    for (std::size_t i = chain.size() - 1; i-- > 0;) {
        double top = chain[i + 1].frame.maxY() + CardSpacing;
        if (chain[i].frame.y() > top)
            chain[i].frame.origin.y = top;
    }
    return chain.front();
}

std::vector<ui::CollectionViewLayoutAttributes> PromotionsFlowLayout::layoutAttributesForElementsInRect(ui::Rect rect)
{
    auto elements = ui::CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
    for (auto& element : elements) {
        if (element.representedElementCategory != ui::CollectionElementCategory::Cell)
            continue;
        if (auto adjusted = layoutAttributesForItemAtIndexPath(element.indexPath))
            element.frame = adjusted->frame;
    }
    return elements;
}
