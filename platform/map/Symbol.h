#pragma once
// How a graphic is drawn at its place: the base of the marker symbols. Main thread only; a symbol
// may be shared by many graphics, and changing it changes all of them at the next drawing.

#include "platform/ui/Geometry.h"

#include <memory>

namespace ui {
class GraphicsContext;
}

namespace map {

class Symbol {
public:
    virtual ~Symbol() = default;

    // The rectangle it covers when drawn for a place at `at` (map view coordinates).
    virtual ui::Rect frameAt(ui::Point at) const = 0;
    virtual void draw(ui::GraphicsContext& context, ui::Point at) const = 0;
};

using SymbolRef = std::shared_ptr<Symbol>;

} // namespace map
