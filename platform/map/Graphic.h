#pragma once
// A feature as a graphics layer shows it: the feature (place and attributes) and the symbol it is
// drawn with (none: the layer's renderer decides), at a draw index (lower ones are drawn first).
// Immutable once made; shared by the layers and delegates that hold it. Main thread only.

#include "platform/map/Feature.h"
#include "platform/map/Symbol.h"

#include <memory>

namespace map {

class Graphic;
using GraphicRef = std::shared_ptr<const Graphic>;

class Graphic {
public:
    explicit Graphic(FeatureRef feature, SymbolRef symbol = nullptr, int drawIndex = 0);

    static GraphicRef graphicWithFeature(FeatureRef feature, SymbolRef symbol = nullptr, int drawIndex = 0)
    {
        return std::make_shared<const Graphic>(std::move(feature), std::move(symbol), drawIndex);
    }

    // Never null (a null feature becomes an empty one).
    const FeatureRef& feature() const { return m_feature; }
    const std::optional<Point>& geometry() const { return m_feature->geometry(); }
    const foundation::Value& attributes() const { return m_feature->attributes(); }
    const SymbolRef& symbol() const { return m_symbol; }
    int drawIndex() const { return m_drawIndex; }

private:
    FeatureRef m_feature;
    SymbolRef m_symbol;
    int m_drawIndex;
};

} // namespace map
