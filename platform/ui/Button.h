/*
 * Declares a control whose look is a function of its state: values are stored per state, resolved
 * by one shared fallback, and pushed into a label and a picture view that the button creates and
 * keeps for its whole life. The geometry is split into small const steps, from bounds to content
 * rectangle to the two part rectangles, which layout runs in that order.
 */
#pragma once
// A push button: per-state titles, title colours, pictures and background pictures; a title label
// and a picture view laid out within edge insets; target-actions for touch-up-inside, touch-down
// and the other touch events. The title shows through the title label (so the test driver reads
// it there). Main thread only.

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <map>
#include <optional>

namespace ui {

// System and RoundedRect differ from the rest in their starting title colours.
enum class ButtonType { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd, RoundedRect };

class Button : public Control {
public:
    // The type is read once here to fill the colour table; later colour calls override it for any
    // type.
    explicit Button(Rect frame = {}, ButtonType type = ButtonType::Custom);
    static std::shared_ptr<Button> buttonWithType(ButtonType type);

    ButtonType buttonType() const { return m_type; }

    // Per state; a state without its own value shows the normal state's.
    void setTitle(std::optional<std::string> title, unsigned state = ControlStateNormal);
    // These lookups apply the fallback, so a result does not prove that the state has a value of
    // its own. They are empty when no fallback has one either.
    std::optional<std::string> titleForState(unsigned state) const;
    void setAttributedTitle(std::optional<AttributedString> title, unsigned state = ControlStateNormal);
    std::optional<AttributedString> attributedTitleForState(unsigned state) const;
    void setTitleColor(std::optional<Color> color, unsigned state = ControlStateNormal);
    std::optional<Color> titleColorForState(unsigned state) const;
    void setTitleShadowColor(std::optional<Color> color, unsigned state = ControlStateNormal);
    std::optional<Color> titleShadowColorForState(unsigned state) const;
    void setImage(std::shared_ptr<Image> image, unsigned state = ControlStateNormal);
    std::shared_ptr<Image> imageForState(unsigned state) const;
    void setBackgroundImage(std::shared_ptr<Image> image, unsigned state = ControlStateNormal);
    std::shared_ptr<Image> backgroundImageForState(unsigned state) const;

    // What the current state shows.
    std::string currentTitle() const;
    Color currentTitleColor() const;
    std::shared_ptr<Image> currentImage() const;
    std::shared_ptr<Image> currentBackgroundImage() const;

    // Text, text colour, shadow colour, picture and alpha set directly on these subviews last only
    // until the next refresh; use the per-state setters for them. The font is set once at
    // construction, so a change to it stays.
    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<ImageView>& imageView() const { return m_imageView; }

    EdgeInsets contentEdgeInsets() const { return m_contentEdgeInsets; }
    void setContentEdgeInsets(EdgeInsets insets);
    EdgeInsets titleEdgeInsets() const { return m_titleEdgeInsets; }
    void setTitleEdgeInsets(EdgeInsets insets);
    EdgeInsets imageEdgeInsets() const { return m_imageEdgeInsets; }
    void setImageEdgeInsets(EdgeInsets insets);

    bool adjustsImageWhenHighlighted() const { return m_adjustsImageWhenHighlighted; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { m_adjustsImageWhenHighlighted = adjusts; }
    bool adjustsImageWhenDisabled() const { return m_adjustsImageWhenDisabled; }
    void setAdjustsImageWhenDisabled(bool adjusts) { m_adjustsImageWhenDisabled = adjusts; }
    bool showsTouchWhenHighlighted() const { return m_showsTouchWhenHighlighted; }
    void setShowsTouchWhenHighlighted(bool shows) { m_showsTouchWhenHighlighted = shows; }

    // Rectangles of the picture and the title within the bounds, as laid out.
    Rect imageRectForContentRect(Rect contentRect) const;
    // Takes the content rectangle, not the bounds: pass the result of contentRectForBounds, or the
    // content insets are lost.
    Rect titleRectForContentRect(Rect contentRect) const;
    Rect contentRectForBounds(Rect bounds) const;

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void draw(GraphicsContext& context) override;

protected:
    // Looks everything up again, since each shown value depends on the state.
    void stateDidChange() override;

private:
    // Defined in the source file, so it can be used only there.
    template<typename T>
    std::optional<T> lookup(const std::map<unsigned, T>& table, unsigned state) const;
    void refresh();
    Size titleSize(double maxWidth) const;
    // The width is that of picture and title together, so that both parts start from the same pair
    // position.
    double horizontalStart(Rect content, double width) const;
    double verticalStart(Rect content, double height) const;

    ButtonType m_type;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<ImageView> m_imageView;
    // Keys are whole state values, combined bits included. A missing key means "fall back", so
    // entries are erased and not blanked.
    std::map<unsigned, std::string> m_titles;
    std::map<unsigned, AttributedString> m_attributedTitles;
    std::map<unsigned, Color> m_titleColors;
    std::map<unsigned, Color> m_titleShadowColors;
    // Holds no null pointers; refresh relies on this when it checks for a disabled picture by key
    // alone.
    std::map<unsigned, std::shared_ptr<Image>> m_images;
    std::map<unsigned, std::shared_ptr<Image>> m_backgroundImages;
    EdgeInsets m_contentEdgeInsets;
    EdgeInsets m_titleEdgeInsets;
    EdgeInsets m_imageEdgeInsets;
    bool m_adjustsImageWhenHighlighted = true;
    // Read during refresh, where it decides the picture view's alpha.
    bool m_adjustsImageWhenDisabled = true;
    // Read while drawing, together with the highlighted state.
    bool m_showsTouchWhenHighlighted = false;
};

} // namespace ui
