/*
 * Holds one line of text with a selection counted in bytes, and draws the text, caret and clear
 * button itself. Typing and deleting go through insertText and deleteToward into replace, which
 * asks the delegate, edits the text and then announces the change; setText does none of that
 * asking or announcing. Caret moves and single deletions go by the stops computed from Pango's
 * character analysis. m_editing follows first responder status and decides whether input is
 * accepted, whether the caret shows and which side views appear. Drawing must fill m_layout before
 * offsetInLayout can turn byte positions into x offsets.
 */
#include "platform/ui/TextField.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {

namespace {

constexpr double ClearButtonSize = 19;
constexpr double ClearButtonMargin = 6;
const Color CaretColor = Color::rgb255(0, 122, 255);
// Built from CaretColor, so it must stay below it: constants in one file are initialized in order
// of definition.
const Color SelectionColor = CaretColor.withAlpha(0.25);
const std::string Bullet = "\u2022";
const Color DefaultPlaceholderColor = Color::white(0.7, 1);

// The bytes where the caret may rest: between whole characters as the reader sees them, so a
// letter and its combining accent move and delete as one.
std::vector<std::size_t> caretStops(const std::string& text)
{
    std::vector<std::size_t> stops;
    // Pango needs valid UTF-8. For other bytes the stops are the end and each byte that is not a
    // continuation byte (binary 10xxxxxx): the bytes 61 C3 A9 give 0, 1 and 3.
    if (!g_utf8_validate(text.data(), gssize(text.size()), nullptr)) {
        for (std::size_t i = 0; i <= text.size(); ++i)
            if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xc0) != 0x80)
                stops.push_back(i);
        return stops;
    }
    const glong characters = g_utf8_strlen(text.data(), gssize(text.size()));
    // Pango reports on the positions between characters, one more than there are characters; the
    // loop below therefore runs up to and including the end.
    std::vector<PangoLogAttr> attributes(characters + 1);
    pango_get_log_attrs(text.data(), int(text.size()), -1, pango_language_get_default(), attributes.data(),
                        int(attributes.size()));
    const char* character = text.data();
    for (glong i = 0; i <= characters; ++i) {
        if (attributes[i].is_cursor_position)
            stops.push_back(std::size_t(character - text.data()));
        if (i < characters)
            character = g_utf8_next_char(character);
    }
    return stops;
}

std::size_t stopBefore(const std::string& text, std::size_t index)
{
    auto stops = caretStops(text);
    // Finds the first stop at or after the index, so the one before it lies strictly to the left.
    // With stops 0, 1 and 3, index 3 gives 1, and index 0 stays at 0.
    auto it = std::lower_bound(stops.begin(), stops.end(), index);
    return it == stops.begin() ? 0 : *std::prev(it);
}

std::size_t stopAfter(const std::string& text, std::size_t index)
{
    auto stops = caretStops(text);
    // Finds the first stop strictly to the right: with stops 0, 1 and 3, index 1 gives 3. Past the
    // last stop the result is the end of the text.
    auto it = std::upper_bound(stops.begin(), stops.end(), index);
    return it == stops.end() ? text.size() : *it;
}

} // namespace

TextField::TextField(Rect frame)
    : Control(frame)
{
    setContentVerticalAlignment(ContentVerticalAlignment::Center);
}

void TextField::setText(std::string text)
{
    m_text = std::move(text);
    m_selection = {m_text.size(), 0};
    // Makes the next tap that starts editing select everything, so that typing replaces the preset
    // text. Edits through replace or clear reset it.
    m_textSetByCode = true;
    setNeedsLayout();
}

void TextField::setPlaceholder(std::string placeholder)
{
    m_placeholder = std::move(placeholder);
    setNeedsDisplay();
}

void TextField::setFont(const Font& font)
{
    m_font = font;
    setNeedsDisplay();
}

void TextField::setTextColor(const Color& color)
{
    m_textColor = color;
    setNeedsDisplay();
}

void TextField::setPlaceholderColor(std::optional<Color> color)
{
    m_placeholderColor = color;
    setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment)
{
    m_alignment = alignment;
    setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style)
{
    m_borderStyle = style;
    setNeedsLayout();
}

void TextField::setBackground(std::shared_ptr<Image> image)
{
    m_background = std::move(image);
    setNeedsDisplay();
}

EdgeInsets TextField::textInsets() const
{
    // Insets set by the owner win, then those of the border style; a resizable background's caps
    // count when there is no border.
    if (m_textInsets)
        return *m_textInsets;
    switch (m_borderStyle) {
    case TextBorderStyle::RoundedRect: return {0, 7, 0, 7};
    case TextBorderStyle::Line:
    case TextBorderStyle::Bezel: return {0, 3, 0, 3};
    case TextBorderStyle::None: break;
    }
    if (m_background && m_background->isResizable())
        return {0, m_background->capInsets().left, 0, m_background->capInsets().right};
    return {};
}

void TextField::setTextInsets(std::optional<EdgeInsets> insets)
{
    m_textInsets = insets;
    setNeedsLayout();
}

void TextField::setClearButtonMode(TextFieldViewMode mode)
{
    m_clearButtonMode = mode;
    setNeedsLayout();
}

void TextField::setLeftView(std::shared_ptr<View> view)
{
    if (m_leftView)
        m_leftView->removeFromSuperview();
    m_leftView = std::move(view);
    // A view whose mode hides it now is just kept; placeSideView adds it once the mode shows it.
    if (m_leftView && shows(m_leftViewMode))
        addSubview(m_leftView);
    setNeedsLayout();
}

void TextField::setLeftViewMode(TextFieldViewMode mode)
{
    m_leftViewMode = mode;
    setNeedsLayout();
}

void TextField::setRightView(std::shared_ptr<View> view)
{
    if (m_rightView)
        m_rightView->removeFromSuperview();
    m_rightView = std::move(view);
    if (m_rightView && shows(m_rightViewMode))
        addSubview(m_rightView);
    setNeedsLayout();
}

void TextField::setRightViewMode(TextFieldViewMode mode)
{
    m_rightViewMode = mode;
    setNeedsLayout();
}

void TextField::setSecureTextEntry(bool secure)
{
    m_secure = secure;
    setNeedsDisplay();
}

void TextField::setEnabled(bool enabled)
{
    // Editing ends first, so the delegate and targets hear of it while the field is still enabled.
    if (!enabled && isFirstResponder())
        resignFirstResponder();
    Control::setEnabled(enabled);
}

bool TextField::shows(TextFieldViewMode mode) const
{
    switch (mode) {
    case TextFieldViewMode::Never: return false;
    case TextFieldViewMode::WhileEditing: return m_editing;
    case TextFieldViewMode::UnlessEditing: return !m_editing;
    case TextFieldViewMode::Always: return true;
    }
    return false;
}

bool TextField::isClearButtonVisible() const
{
    return !m_text.empty() && shows(m_clearButtonMode);
}

Rect TextField::clearButtonRect() const
{
    Rect b = bounds();
    double right = b.maxX() - ClearButtonMargin;
    if (m_rightView && shows(m_rightViewMode))
        right -= m_rightView->frame().width();
    // Sits 6 in from the right edge, or from the right view if that shows: in a field 200 wide
    // without one, x runs from 175 to 194.
    return {right - ClearButtonSize, b.midY() - ClearButtonSize / 2, ClearButtonSize, ClearButtonSize};
}

Rect TextField::textRect() const
{
    return m_editing ? editingRectForBounds(bounds()) : textRectForBounds(bounds());
}

Rect TextField::textRectForBounds(Rect b) const
{
    const EdgeInsets inset = textInsets();
    double left = b.minX() + inset.left, right = b.maxX() - inset.right;
    // A visible side view replaces the inset on its side and is not added to it.
    if (m_leftView && shows(m_leftViewMode))
        left = b.minX() + m_leftView->frame().width();
    if (m_rightView && shows(m_rightViewMode))
        right = b.maxX() - m_rightView->frame().width();
    // Applied last because clearButtonRect already allows for the right view. In a field 200 wide
    // with no right view the text ends at 173.
    if (isClearButtonVisible())
        right = clearButtonRect().minX() - 2;
    const double top = b.minY() + inset.top;
    return {left, top, std::max(0.0, right - left), std::max(0.0, b.maxY() - inset.bottom - top)};
}

Rect TextField::editingRectForBounds(Rect b) const
{
    return textRectForBounds(b);
}

Rect TextField::leftViewRectForBounds(Rect b) const
{
    // Side views keep their own size and are centred vertically; a missing view gives an empty
    // size.
    Size size = m_leftView ? m_leftView->frame().size : Size{};
    return {b.minX(), b.midY() - size.height / 2, size.width, size.height};
}

Rect TextField::rightViewRectForBounds(Rect b) const
{
    Size size = m_rightView ? m_rightView->frame().size : Size{};
    return {b.maxX() - size.width, b.midY() - size.height / 2, size.width, size.height};
}

// A side view is a subview only while its mode shows it, so the mode never overrides the hidden
// flag its owner sets.
void TextField::placeSideView(const std::shared_ptr<View>& view, TextFieldViewMode mode, Rect frame)
{
    if (!view)
        return;
    view->setFrame(frame);
    // The superview checks let layout run repeatedly: a view already in place is left alone, and
    // one that has moved to another parent is not removed from there.
    if (!shows(mode)) {
        if (view->superview() == this)
            view->removeFromSuperview();
    } else if (view->superview() != this) {
        addSubview(view);
    }
}

void TextField::layoutSubviews()
{
    Rect b = bounds();
    placeSideView(m_leftView, m_leftViewMode, leftViewRectForBounds(b));
    placeSideView(m_rightView, m_rightViewMode, rightViewRectForBounds(b));
}

void TextField::post(const char* name)
{
    foundation::NotificationCenter::defaultCenter().post(name, this);
}

bool TextField::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;
    // The delegate and the targets run outside code that may drop the last reference to this
    // field; this one keeps it alive until the method returns.
    auto keepAlive = sharedView();
    // Asked before anything changes, so a refusal leaves the field as it was.
    if (m_delegate && !m_delegate->textFieldShouldBeginEditing(this))
        return false;
    if (!Control::becomeFirstResponder())
        return false;
    // Set before the callbacks below, so they find the field already editing and may insert text
    // or select.
    m_editing = true;
    // This clearing is not announced as a change: neither the changed event nor the notification
    // is sent.
    if (m_clearsOnBeginEditing)
        m_text.clear();
    m_selection = {m_text.size(), 0};
    setNeedsLayout();
    if (m_delegate)
        m_delegate->textFieldDidBeginEditing(this);
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    post("UITextFieldTextDidBeginEditingNotification");
    return true;
}

bool TextField::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    auto keepAlive = sharedView();
    if (m_delegate && !m_delegate->textFieldShouldEndEditing(this))
        return false;
    if (!Control::resignFirstResponder())
        return false;
    // Cleared before the callbacks, so input they try to insert is ignored.
    m_editing = false;
    setNeedsLayout();
    if (m_delegate)
        m_delegate->textFieldDidEndEditing(this);
    sendActionsForControlEvents(ControlEventEditingDidEnd);
    post("UITextFieldTextDidEndEditingNotification");
    return true;
}

void TextField::replace(Range range, const std::string& replacement)
{
    // Runs delegate code here and target code below, so callers hold a reference to the field
    // across this call.
    if (m_delegate && !m_delegate->textField(this, range, replacement))
        return;
    // The delegate may have changed the text while being asked, so the range is fitted to the text
    // as it is now. Range {5, 2} on a text of 3 bytes becomes an insertion at 3, where
    // std::string::replace would otherwise throw.
    range.location = std::min(range.location, m_text.size());
    m_text.replace(range.location, std::min(range.length, m_text.size() - range.location), replacement);
    m_selection = {std::min(range.location + replacement.size(), m_text.size()), 0};
    m_textSetByCode = false;
    setNeedsLayout();
    sendActionsForControlEvents(ControlEventEditingChanged);
    post("UITextFieldTextDidChangeNotification");
}

void TextField::insertText(std::string_view text)
{
    if (!m_editing)
        return;
    auto keepAlive = sharedView();
    // A lone line feed is treated as the Return key and never edits the text.
    if (text == "\n") {
        bool returns = !m_delegate || m_delegate->textFieldShouldReturn(this);
        // Without a target for this event Return does not end editing here; a delegate that wants
        // that must resign the field itself.
        if (returns && hasActionsForControlEvents(ControlEventEditingDidEndOnExit)) {
            sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
            resignFirstResponder();
        }
        return;
    }
    // One line only: line breaks in pasted text become nothing.
    std::string clean;
    for (char c : text)
        if (c != '\n' && c != '\r')
            clean += c;
    // Text made up of nothing but line breaks leaves the selection untouched instead of deleting
    // it.
    if (!clean.empty())
        replace(m_selection, clean);
}

void TextField::deleteToward(std::size_t stop)
{
    if (!m_editing)
        return;
    auto keepAlive = sharedView();
    Range range = m_selection;
    // A selection is deleted whole and the stop ignored. Otherwise the range runs between caret
    // and stop in either direction: caret 3 and stop 1 give {1, 2}.
    if (range.length == 0) {
        const std::size_t from = std::min(stop, range.location), to = std::max(stop, range.location);
        range = {from, to - from};
    }
    // At either end of the text the stop equals the caret, and the delegate is not asked about an
    // empty deletion.
    if (range.length > 0)
        replace(range, "");
}

void TextField::deleteBackward()
{
    deleteToward(stopBefore(m_text, m_selection.location));
}

void TextField::deleteForward()
{
    deleteToward(stopAfter(m_text, m_selection.location));
}

void TextField::select(Range range)
{
    // Stored as given, without clamping, so callers pass byte positions within the text.
    m_selection = range;
    setNeedsDisplay();
}

void TextField::moveCaret(CaretMove move)
{
    if (!m_editing)
        return;
    // With a selection, Left and Right collapse it to its edge instead of moving a step: for bytes
    // 2 to 5 they go to 2 and 5.
    const bool selecting = m_selection.length > 0;
    switch (move) {
    case CaretMove::Left:
        select({selecting ? m_selection.location : stopBefore(m_text, m_selection.location), 0});
        break;
    case CaretMove::Right:
        select({selecting ? m_selection.end() : stopAfter(m_text, m_selection.location), 0});
        break;
    case CaretMove::Home: select({0, 0}); break;
    case CaretMove::End: select({m_text.size(), 0}); break;
    }
}

void TextField::selectAll()
{
    if (m_editing)
        select({0, m_text.size()});
}

std::string TextField::selectedText() const
{
    // A secure field gives out no selected text, so nothing can be copied from it this way.
    if (!m_editing || m_secure)
        return {};
    return m_text.substr(m_selection.location, m_selection.length);
}

void TextField::clear()
{
    auto keepAlive = sharedView();
    // Asks textFieldShouldClear instead of the question replace asks, but announces the change the
    // same way. Unlike typing, it also works while the field is not editing.
    if (m_delegate && !m_delegate->textFieldShouldClear(this))
        return;
    m_text.clear();
    m_selection = {};
    m_textSetByCode = false;
    setNeedsLayout();
    sendActionsForControlEvents(ControlEventEditingChanged);
    post("UITextFieldTextDidChangeNotification");
}

void TextField::endTracking(const Touch& touch)
{
    Point p = touch.locationInView(this);
    if (!bounds().contains(p))
        return;
    // The touch area is 6 larger on each side than the drawn button, 31 by 31 instead of 19 by 19.
    if (isClearButtonVisible() && clearButtonRect().insetBy(-6, -6).contains(p)) {
        clear();
        // Comes after clear, so editing starts with the text already emptied unless the delegate
        // refused.
        if (!m_editing)
            becomeFirstResponder();
        return;
    }
    // A tap on a field that is already editing changes neither caret nor selection.
    if (!m_editing && becomeFirstResponder() && m_textSetByCode)
        selectAll();
}

std::string TextField::displayedText() const
{
    if (!m_secure)
        return m_text;
    std::string bullets;
    // Counts encoded characters and not caret stops, so a letter with a separate combining accent
    // shows as two bullets.
    for (std::size_t i = foundation::utf8CharacterCount(m_text); i > 0; --i)
        bullets += Bullet;
    return bullets;
}

double TextField::offsetInLayout(std::size_t index)
{
    // m_layout must already hold displayedText; drawOverSubviews sees to that before calling here.
    index = std::min(index, m_text.size());
    // Maps a byte position in the real text to one in the bullets: in "aé" with a two-byte é,
    // position 3 follows 2 characters, which is 2 * 3 = 6 bytes of bullets.
    if (m_secure)
        index = foundation::utf8CharacterCount(m_text.substr(0, index)) * Bullet.size();
    PangoRectangle position;
    pango_layout_index_to_pos(m_layout.pangoLayout(), int(index), &position);
    // Pango measures in units of 1/PANGO_SCALE.
    return double(position.x) / PANGO_SCALE;
}

std::string TextField::textContent() const
{
    // Goes through displayedText, so a secure field yields bullets and not its text.
    return m_text.empty() ? m_placeholder : displayedText();
}

Size TextField::sizeThatFits(Size) const
{
    double inset = m_borderStyle == TextBorderStyle::RoundedRect ? 7 : 0;
    // The inset serves just to tell the rounded border apart: a line height of 20 gives 32 with it
    // and 24 without. The width stays as it is.
    return {bounds().width(), std::ceil(m_font.lineHeight() + 2 * (inset > 0 ? 6 : 2))};
}

void TextField::draw(GraphicsContext& context)
{
    Rect b = bounds();
    // A background image takes the place of the border, whatever the border style.
    if (m_background) {
        context.drawImage(*m_background, b);
    } else if (m_borderStyle == TextBorderStyle::RoundedRect) {
        context.setFillColor(Color::whiteColor());
        context.fillRect(b, 5);
        context.setStrokeColor(Color::white(0.8, 1));
        context.setLineWidth(1);
        context.strokeRect(b, 5);
    } else if (m_borderStyle != TextBorderStyle::None) {
        context.setStrokeColor(m_borderStyle == TextBorderStyle::Line ? Color::blackColor() : Color::grayColor());
        context.setLineWidth(1);
        context.strokeRect(b);
    }
}

void TextField::drawOverSubviews(GraphicsContext& context)
{
    Rect area = textRect();
    bool placeholder = m_text.empty();
    m_layout.setFont(m_font);
    m_layout.setText(placeholder ? m_placeholder : displayedText());
    m_layout.setMaxLines(1);
    // Leaves the line unwrapped, so the size below is that of the whole text and can be compared
    // with the area.
    m_layout.setWidth(-1);
    m_layout.setLineBreakMode(LineBreakMode::Clip);
    Size size = m_layout.size();
    double x = area.minX();
    if (m_alignment == TextAlignment::Center)
        x = area.midX() - size.width / 2;
    else if (m_alignment == TextAlignment::Right)
        x = area.maxX() - size.width;
    // With a placeholder the layout does not hold the field's own text, so no caret offset is
    // taken from it.
    const bool editingText = m_editing && !placeholder;
    const double caretOffset = editingText ? offsetInLayout(m_selection.location) : 0;
    if (editingText && size.width > area.width()) {
        x = area.maxX() - size.width - 2; // the end being typed stays in view
        // For an area from 0 to 100 and text 300 wide, x is first -202. A caret at offset 150
        // would land at -52, so x becomes 98 - 150 = -52 and the caret shows at 98.
        if (x + caretOffset < area.minX()) // unless the caret went back into the hidden start
            x = std::min(area.minX(), area.maxX() - 2 - caretOffset);
    }
    double lineHeight = size.height > 0 ? size.height : m_font.lineHeight();
    double y = area.midY() - lineHeight / 2;

    cairo_t* cr = context.cairo();
    cairo_save(cr);
    context.clipToRect(area);
    // Painted before the text so that the glyphs lie on top of the tint.
    if (editingText && m_selection.length > 0) {
        const double from = offsetInLayout(m_selection.location), to = offsetInLayout(m_selection.end());
        context.setFillColor(SelectionColor);
        context.fillRect({x + from, y, to - from, lineHeight});
    }
    Color color = placeholder ? m_placeholderColor.value_or(DefaultPlaceholderColor) : m_textColor;
    if (!isEnabled())
        color = color.withAlpha(color.alpha() * 0.5);
    m_layout.draw(cr, {x, y}, color);
    // Also drawn over a placeholder, at its start. The limit keeps the 2 wide bar inside the clip
    // when the caret is at the right edge.
    if (m_editing && m_selection.length == 0) {
        context.setFillColor(CaretColor);
        context.fillRect({std::min(x + caretOffset + 1, area.maxX() - 2), y, 2, lineHeight});
    }
    // Lifts the clip to the text area, which ends left of the clear button; drawn before this, the
    // button would be cut away.
    cairo_restore(cr);

    if (isClearButtonVisible()) {
        Rect r = clearButtonRect();
        context.setFillColor(Color::white(0.6, 1));
        context.fillEllipse(r);
        context.setStrokeColor(Color::whiteColor());
        context.setLineWidth(1.5);
        // Leaves a 7 by 7 square in the middle of the 19 wide circle, whose diagonals form the
        // cross.
        Rect x5 = r.insetBy(6, 6);
        context.strokeLine(x5.origin, {x5.maxX(), x5.maxY()});
        context.strokeLine({x5.maxX(), x5.minY()}, {x5.minX(), x5.maxY()});
    }
}

} // namespace ui
