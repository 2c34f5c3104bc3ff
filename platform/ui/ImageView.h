#pragma once
// A view that shows a picture fitted by its content mode, or its highlighted picture while
// highlighted. A resizable picture stretches between its caps. No picture draws nothing.
// Main thread only.

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace ui {

class ImageView : public View {
public:
    explicit ImageView(Rect frame = {});
    // Sized to the picture, at the origin.
    explicit ImageView(std::shared_ptr<Image> image);

    const std::shared_ptr<Image>& image() const { return m_image; }
    void setImage(std::shared_ptr<Image> image);
    const std::shared_ptr<Image>& highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(std::shared_ptr<Image> image);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    // The picture now shown (the highlighted one when highlighted and set).
    const std::shared_ptr<Image>& displayedImage() const;

    Size sizeThatFits(Size size) const override;
    void draw(GraphicsContext& context) override;
    Rect drawingBounds() const override;

    // Where content of the given size goes within the bounds under the mode.
    static Rect rectForContentMode(ContentMode mode, Size content, Rect bounds);

private:
    std::shared_ptr<Image> m_image;
    std::shared_ptr<Image> m_highlightedImage;
    bool m_highlighted = false;
};

} // namespace ui
