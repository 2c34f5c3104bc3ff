#pragma once
// A round marker of one colour (alpha included) with an optional outline, centred on its place.
// Main thread only.

#include "platform/map/Symbol.h"
#include "platform/ui/Color.h"

namespace map {

class SimpleMarkerSymbol : public Symbol {
public:
    explicit SimpleMarkerSymbol(ui::Color color = ui::Color::blackColor(), double size = DefaultSize);

    static constexpr double DefaultSize = 10; // points across

    const ui::Color& color() const { return m_color; }
    void setColor(const ui::Color& color) { m_color = color; }
    double size() const { return m_size; }
    void setSize(double size) { m_size = size; }
    // A clear colour or a width of 0 draws no outline (the default).
    const ui::Color& outlineColor() const { return m_outlineColor; }
    void setOutlineColor(const ui::Color& color) { m_outlineColor = color; }
    double outlineWidth() const { return m_outlineWidth; }
    void setOutlineWidth(double width) { m_outlineWidth = width; }

    ui::Rect frameAt(ui::Point at) const override;
    void draw(ui::GraphicsContext& context, ui::Point at) const override;

private:
    ui::Color m_color;
    double m_size;
    ui::Color m_outlineColor;
    double m_outlineWidth = 0;
};

} // namespace map
