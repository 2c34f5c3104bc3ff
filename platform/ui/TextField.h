#pragma once
// A one-line editable text: placeholder, font and colour, border or background picture, clear
// button, left and right views, and a delegate asked before editing begins and ends and before each
// change. Tapping it makes it the first responder; typed text arrives through insertText() (the
// window front end or the test driver), the return key as "\n". Edits happen at the caret or over
// the selection. Editing begins with the caret at the end, or, when a tap begins it on a text set
// by code (a chosen value), with the whole text selected so typing replaces it. Subclasses place
// the text and the side views by overriding the four ...RectForBounds members. A side view is among
// the field's subviews only while its mode shows it; its own hidden flag stays its owner's. Posts
// "UITextFieldTextDidBeginEditingNotification", "UITextFieldTextDidChangeNotification" and
// "UITextFieldTextDidEndEditingNotification" with itself as sender. Main thread only.

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/TextLayout.h"

namespace ui {

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

class TextField : public Control {
public:
    explicit TextField(Rect frame = {});

    const std::string& text() const { return m_text; }
    // Set by code: no delegate call, no change notice.
    void setText(std::string text);
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(std::string placeholder);

    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    const Color& textColor() const { return m_textColor; }
    void setTextColor(const Color& color);
    std::optional<Color> placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(std::optional<Color> color);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    TextBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TextBorderStyle style);
    const std::shared_ptr<Image>& background() const { return m_background; }
    void setBackground(std::shared_ptr<Image> image);
    // The room kept between the field's edges and its text. Unless set, it follows the field's
    // look: 7 points at the sides of a rounded rectangle, 3 at the sides of a line or bezel, the
    // side caps of a resizable background picture (so its border never lands on the text), and none
    // for a plain borderless field. Shown side views and the clear button take their own room.
    EdgeInsets textInsets() const;
    void setTextInsets(std::optional<EdgeInsets> insets);

    TextFieldViewMode clearButtonMode() const { return m_clearButtonMode; }
    void setClearButtonMode(TextFieldViewMode mode);
    bool clearsOnBeginEditing() const { return m_clearsOnBeginEditing; }
    void setClearsOnBeginEditing(bool clears) { m_clearsOnBeginEditing = clears; }
    const std::shared_ptr<View>& leftView() const { return m_leftView; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode() const { return m_leftViewMode; }
    void setLeftViewMode(TextFieldViewMode mode);
    const std::shared_ptr<View>& rightView() const { return m_rightView; }
    void setRightView(std::shared_ptr<View> view);
    TextFieldViewMode rightViewMode() const { return m_rightViewMode; }
    void setRightViewMode(TextFieldViewMode mode);

    ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKeyType = type; }
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type) { m_keyboardType = type; }
    AutocapitalizationType autocapitalizationType() const { return m_autocapitalization; }
    void setAutocapitalizationType(AutocapitalizationType type) { m_autocapitalization = type; }
    AutocorrectionType autocorrectionType() const { return m_autocorrection; }
    void setAutocorrectionType(AutocorrectionType type) { m_autocorrection = type; }
    bool isSecureTextEntry() const { return m_secure; }
    void setSecureTextEntry(bool secure);

    // Not owned; whoever sets it clears it before going away.
    TextFieldDelegate* delegate() const { return m_delegate; }
    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }

    bool isEditing() const { return m_editing; }
    bool isClearButtonVisible() const;
    Rect clearButtonRect() const;
    // Where the text or placeholder is drawn now: the editing rectangle while editing.
    Rect textRect() const;

    // The area of the text (and placeholder) within the given bounds: clear of the side views
    // shown and of the clear button.
    virtual Rect textRectForBounds(Rect bounds) const;
    // The same while editing; by default the text rectangle.
    virtual Rect editingRectForBounds(Rect bounds) const;
    // The side views keep their size, at the left or right edge, centred vertically.
    virtual Rect leftViewRectForBounds(Rect bounds) const;
    virtual Rect rightViewRectForBounds(Rect bounds) const;

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void insertText(std::string_view text) override;
    void deleteBackward() override;
    void deleteForward() override;
    void moveCaret(CaretMove move) override;
    void selectAll() override;
    std::string selectedText() const override;
    // The selected bytes of the text; an empty range is the caret.
    Range selectedRange() const { return m_selection; }
    // What the clear button does: asks the delegate, then empties the text.
    void clear();

    void setEnabled(bool enabled) override;
    void layoutSubviews() override;
    void draw(GraphicsContext& context) override;
    void drawOverSubviews(GraphicsContext& context) override;
    Size sizeThatFits(Size size) const override;
    // The text as shown (bullets when secure), or the placeholder while empty.
    std::string textContent() const override;

protected:
    void endTracking(const Touch& touch) override;

private:
    void replace(Range range, const std::string& replacement);
    bool shows(TextFieldViewMode mode) const;
    std::string displayedText() const;
    void select(Range range);
    // Removes the selection, else what lies from the caret to `stop`.
    void deleteToward(std::size_t stop);
    // Where the byte of the text at `index` is drawn, from the start of the laid-out text.
    double offsetInLayout(std::size_t index);
    void post(const char* name);
    void placeSideView(const std::shared_ptr<View>& view, TextFieldViewMode mode, Rect frame);

    std::string m_text;
    std::string m_placeholder;
    Font m_font = Font::systemFontOfSize(17);
    Color m_textColor = Color::blackColor();
    std::optional<Color> m_placeholderColor;
    TextAlignment m_alignment = TextAlignment::Natural;
    TextBorderStyle m_borderStyle = TextBorderStyle::None;
    std::shared_ptr<Image> m_background;
    std::optional<EdgeInsets> m_textInsets;
    TextFieldViewMode m_clearButtonMode = TextFieldViewMode::Never;
    bool m_clearsOnBeginEditing = false;
    std::shared_ptr<View> m_leftView;
    TextFieldViewMode m_leftViewMode = TextFieldViewMode::Never;
    std::shared_ptr<View> m_rightView;
    TextFieldViewMode m_rightViewMode = TextFieldViewMode::Never;
    ReturnKeyType m_returnKeyType = ReturnKeyType::Default;
    KeyboardType m_keyboardType = KeyboardType::Default;
    AutocapitalizationType m_autocapitalization = AutocapitalizationType::Sentences;
    AutocorrectionType m_autocorrection = AutocorrectionType::Default;
    bool m_secure = false;
    TextFieldDelegate* m_delegate = nullptr;
    bool m_editing = false;
    Range m_selection;
    bool m_textSetByCode = false;
    TextLayout m_layout;
};

} // namespace ui
