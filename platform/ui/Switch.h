#pragma once
// An on/off switch: a tap toggles it and sends ControlEventValueChanged; setOn() from code sends
// nothing. Main thread only.

#include "platform/ui/Control.h"

namespace ui {

class Switch : public Control {
public:
    explicit Switch(Rect frame = {});

    bool isOn() const { return m_on; }
    void setOn(bool on, bool animated = false);

    std::optional<Color> onTintColor() const { return m_onTintColor; }
    void setOnTintColor(std::optional<Color> color);
    std::optional<Color> tintColor() const { return m_tintColor; }
    void setTintColor(std::optional<Color> color);
    std::optional<Color> thumbTintColor() const { return m_thumbTintColor; }
    void setThumbTintColor(std::optional<Color> color);

    // A switch has one size, whatever frame it is given.
    static constexpr Size DefaultSize{51, 31};
    void setFrame(Rect frame) override;
    Size sizeThatFits(Size size) const override { return DefaultSize; }
    void draw(GraphicsContext& context) override;

protected:
    void endTracking(const Touch& touch) override;

private:
    bool m_on = false;
    std::optional<Color> m_onTintColor;
    std::optional<Color> m_tintColor;
    std::optional<Color> m_thumbTintColor;
};

} // namespace ui
