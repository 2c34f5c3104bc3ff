/*
 * Swaps a null feature for an empty one, so the getters can dereference m_feature without a check.
 */
#include "platform/map/Graphic.h"

namespace map {

Graphic::Graphic(FeatureRef feature, SymbolRef symbol, int drawIndex)
    : m_feature(feature ? std::move(feature) : std::make_shared<const Feature>(foundation::Value(), std::nullopt))
    , m_symbol(std::move(symbol))
    , m_drawIndex(drawIndex)
{
}

} // namespace map
