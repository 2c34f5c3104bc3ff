/*
 * Shows one title, picture and background out of tables keyed by control state. A setter changes
 * its table and then refreshes, and a state change refreshes too; that step looks up the values
 * for the current state and hands them to the label and the picture view. Layout later places
 * those two side by side from the same lookups, while the background is painted by the button
 * itself. Anything that writes a table directly has to refresh afterwards, or the subviews keep
 * the old values.
 */
#include "platform/ui/Button.h"

#include "platform/ui/GraphicsContext.h"

#include <cmath>

namespace ui {

namespace {
const Color SystemTint = Color::rgb255(0, 122, 255);
} // namespace

Button::Button(Rect frame, ButtonType type)
    : Control(frame)
    , m_type(type)
    , m_titleLabel(std::make_shared<Label>())
    , m_imageView(std::make_shared<ImageView>())
{
    m_titleLabel->setFont(Font::systemFontOfSize(15));
    m_titleLabel->setLineBreakMode(LineBreakMode::TruncateMiddle);
    addSubview(m_imageView);
    addSubview(m_titleLabel);
    // Only these two types start with a tinted title that fades when highlighted; the others start
    // white in every state.
    if (type == ButtonType::System || type == ButtonType::RoundedRect) {
        m_titleColors[ControlStateNormal] = SystemTint;
        m_titleColors[ControlStateHighlighted] = SystemTint.withAlpha(0.2);
        m_titleColors[ControlStateDisabled] = Color::white(0.55, 1);
    } else {
        m_titleColors[ControlStateNormal] = Color::whiteColor();
    }
    // The colours above went straight into the table, so the label has not seen them yet.
    refresh();
}

std::shared_ptr<Button> Button::buttonWithType(ButtonType type)
{
    return std::make_shared<Button>(Rect{}, type);
}

template<typename T>
std::optional<T> Button::lookup(const std::map<unsigned, T>& table, unsigned state) const
{
    // Tries the exact state, then selected, then normal. With values for normal and highlighted
    // only, a button both selected and highlighted gets the normal one, as the highlighted entry
    // is not tried for a combined state.
    if (auto it = table.find(state); it != table.end())
        return it->second;
    // Highlighted while selected falls back to selected before normal.
    if ((state & ControlStateSelected) && state != ControlStateSelected)
        if (auto it = table.find(ControlStateSelected); it != table.end())
            return it->second;
    if (auto it = table.find(ControlStateNormal); it != table.end())
        return it->second;
    return std::nullopt;
}

template<typename T>
static void store(std::map<unsigned, T>& table, std::optional<T> value, unsigned state)
{
    // No value removes the entry, so the state falls back again. An empty string is a value and
    // does hide the normal title.
    if (value)
        table[state] = std::move(*value);
    else
        table.erase(state);
}

void Button::setTitle(std::optional<std::string> title, unsigned state)
{
    store(m_titles, std::move(title), state);
    refresh();
}

std::optional<std::string> Button::titleForState(unsigned state) const
{
    return lookup(m_titles, state);
}

void Button::setAttributedTitle(std::optional<AttributedString> title, unsigned state)
{
    store(m_attributedTitles, std::move(title), state);
    refresh();
}

std::optional<AttributedString> Button::attributedTitleForState(unsigned state) const
{
    return lookup(m_attributedTitles, state);
}

void Button::setTitleColor(std::optional<Color> color, unsigned state)
{
    store(m_titleColors, std::move(color), state);
    refresh();
}

std::optional<Color> Button::titleColorForState(unsigned state) const
{
    return lookup(m_titleColors, state);
}

void Button::setTitleShadowColor(std::optional<Color> color, unsigned state)
{
    store(m_titleShadowColors, std::move(color), state);
    refresh();
}

std::optional<Color> Button::titleShadowColorForState(unsigned state) const
{
    return lookup(m_titleShadowColors, state);
}

void Button::setImage(std::shared_ptr<Image> image, unsigned state)
{
    // A null picture becomes "no value", so the table holds no null pointers and an entry means
    // there is a picture.
    store(m_images, image ? std::optional(std::move(image)) : std::nullopt, state);
    refresh();
}

std::shared_ptr<Image> Button::imageForState(unsigned state) const
{
    return lookup(m_images, state).value_or(nullptr);
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, unsigned state)
{
    store(m_backgroundImages, image ? std::optional(std::move(image)) : std::nullopt, state);
    refresh();
}

std::shared_ptr<Image> Button::backgroundImageForState(unsigned state) const
{
    return lookup(m_backgroundImages, state).value_or(nullptr);
}

std::string Button::currentTitle() const
{
    // An attributed title wins even when it is only the normal state's and the current state has a
    // plain title of its own.
    if (auto attributed = attributedTitleForState(state()))
        return attributed->string();
    return titleForState(state()).value_or(std::string());
}

Color Button::currentTitleColor() const
{
    // White is reached only when neither the state nor its fallbacks have a colour.
    return titleColorForState(state()).value_or(Color::whiteColor());
}

std::shared_ptr<Image> Button::currentImage() const
{
    return imageForState(state());
}

std::shared_ptr<Image> Button::currentBackgroundImage() const
{
    return backgroundImageForState(state());
}

void Button::setContentEdgeInsets(EdgeInsets insets)
{
    m_contentEdgeInsets = insets;
    // Insets move the parts without changing what they show, so a layout pass is enough.
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(EdgeInsets insets)
{
    m_titleEdgeInsets = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(EdgeInsets insets)
{
    m_imageEdgeInsets = insets;
    setNeedsLayout();
}

void Button::stateDidChange()
{
    refresh();
}

// Puts the current state's title, colours and picture into the subviews.
void Button::refresh()
{
    unsigned s = state();
    if (auto attributed = attributedTitleForState(s))
        m_titleLabel->setAttributedText(*attributed);
    else
        m_titleLabel->setText(titleForState(s).value_or(std::string()));
    m_titleLabel->setTextColor(currentTitleColor());
    m_titleLabel->setShadowColor(titleShadowColorForState(s));
    m_imageView->setImage(currentImage());
    // Dims to half when disabled, unless the exact current state has its own picture. A button
    // with just a normal picture dims; one with a picture for disabled shows it at full strength.
    m_imageView->setAlpha(!isEnabled() && m_adjustsImageWhenDisabled && !m_images.count(s) ? 0.5 : 1);
    // A new title or picture may change both rectangles, and the background is drawn, not laid
    // out, so both passes are needed.
    setNeedsLayout();
    setNeedsDisplay();
}

Size Button::titleSize(double maxWidth) const
{
    Size s = m_titleLabel->sizeThatFits({maxWidth, 0});
    // A negative maxWidth means no limit and returns the label's width uncut.
    return {maxWidth >= 0 ? std::min(s.width, maxWidth) : s.width, s.height};
}

Rect Button::contentRectForBounds(Rect b) const
{
    return b.inset(m_contentEdgeInsets);
}

double Button::horizontalStart(Rect content, double width) const
{
    // For content from 0 to 100 and a width of 40, left and fill start at 0, right at 60 and
    // centre at 30.
    switch (contentHorizontalAlignment()) {
    case ContentHorizontalAlignment::Left:
    case ContentHorizontalAlignment::Fill: return content.minX();
    case ContentHorizontalAlignment::Right: return content.maxX() - width;
    case ContentHorizontalAlignment::Center: break;
    }
    return content.midX() - width / 2;
}

double Button::verticalStart(Rect content, double height) const
{
    switch (contentVerticalAlignment()) {
    case ContentVerticalAlignment::Top:
    case ContentVerticalAlignment::Fill: return content.minY();
    case ContentVerticalAlignment::Bottom: return content.maxY() - height;
    case ContentVerticalAlignment::Center: break;
    }
    return content.midY() - height / 2;
}

// Picture and title sit side by side, aligned as a pair within the content; each part is aligned
// within the content less its own edge insets, so a centred part moves by half the difference of
// its left and right insets, as the platform's buttons do.
Rect Button::imageRectForContentRect(Rect content) const
{
    auto image = currentImage();
    // Without a picture the view shrinks to nothing at the middle of the content.
    if (!image)
        return {content.midX(), content.midY(), 0, 0};
    Size is = image->size();
    // The title may use what the picture leaves. The clamp at 0 matters: a negative width would
    // count as no limit in titleSize.
    double total = is.width + titleSize(std::max(0.0, content.width() - is.width)).width;
    Rect area = content.inset(m_imageEdgeInsets);
    // With content 100 wide, a picture of 20 and a title of 40, the centred pair of 60 starts at
    // 20. A left image inset of 10 moves the middle to 55 and the picture to 25, while the title
    // stays at 40.
    return {horizontalStart(area, total), verticalStart(area, is.height), is.width, is.height};
}

Rect Button::titleRectForContentRect(Rect content) const
{
    auto image = currentImage();
    double iw = image ? image->size().width : 0;
    Size ts = titleSize(std::max(0.0, content.width() - iw));
    // Filling stretches the title over all the width beside the picture, whatever its text needs.
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Fill)
        ts.width = std::max(0.0, content.width() - iw);
    Rect area = content.inset(m_titleEdgeInsets);
    // Aligns the whole pair and then steps over the picture, which matches the picture's own
    // placing when both insets are equal.
    return {horizontalStart(area, iw + ts.width) + iw, verticalStart(area, ts.height), ts.width, ts.height};
}

void Button::layoutSubviews()
{
    Rect content = contentRectForBounds(bounds());
    m_imageView->setFrame(imageRectForContentRect(content));
    m_titleLabel->setFrame(titleRectForContentRect(content));
}

Size Button::sizeThatFits(Size) const
{
    auto image = currentImage();
    Size is = image ? image->size() : Size{};
    // Measured without a limit, as the offered size is ignored.
    Size ts = titleSize(-1);
    const EdgeInsets& c = m_contentEdgeInsets;
    // Only the content insets count toward the size; the title and image insets just shift their
    // parts. A picture 20 wide, a title of 40.3 and insets of 5 on both sides give 70.3, rounded
    // up to 71 below.
    Size fitted{is.width + ts.width + c.left + c.right, std::max(is.height, ts.height) + c.top + c.bottom};
    // The background sets a minimum size and is not added to the content.
    if (auto background = currentBackgroundImage()) {
        fitted.width = std::max(fitted.width, background->size().width);
        fitted.height = std::max(fitted.height, background->size().height);
    }
    return {std::ceil(fitted.width), std::ceil(fitted.height)};
}

void Button::draw(GraphicsContext& context)
{
    if (auto background = currentBackgroundImage())
        context.drawImage(*background, bounds());
    if (isHighlighted() && m_showsTouchWhenHighlighted) {
        context.setFillColor(Color::white(1, 0.35));
        Rect b = bounds();
        // A circle 40 across around the middle, whatever the button's size.
        context.fillEllipse({b.midX() - 20, b.midY() - 20, 40, 40});
    }
}

} // namespace ui
