#pragma once
// The spinning wheel shown while something loads: large white (37 pt), white or grey (20 pt).
// Hidden while stopped unless told otherwise. Drawn still, so screenshots do not depend on time.
// Main thread only.

#include "platform/ui/View.h"

#include <optional>

namespace ui {

enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
public:
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    explicit ActivityIndicatorView(Rect frame);

    ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return m_style; }
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
    std::optional<Color> color() const { return m_color; }
    void setColor(std::optional<Color> color);
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }

    Size sizeThatFits(Size size) const override;
    void draw(GraphicsContext& context) override;

private:
    ActivityIndicatorViewStyle m_style;
    std::optional<Color> m_color;
    bool m_hidesWhenStopped = true;
    bool m_animating = false;
};

} // namespace ui
