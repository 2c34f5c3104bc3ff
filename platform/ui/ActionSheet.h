#pragma once
// A choice of actions at the bottom of a window: an optional title, the entries, a
// destructive one in red and the cancel entry set apart at the bottom. Made with the constructor
// the entries are the destructive one (index 0), the others, then cancel (last); addButtonWithTitle
// appends, and the destructive and cancel indexes may be set to any entry. The sheet keeps itself
// alive while it is shown. Main thread only.

#include "platform/ui/ButtonColumn.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class ActionSheetDelegate;
class Button;
class Label;

// Blurred: the window behind the sheet is shown blurred under a light veil, and the entries are
// frosted (translucent) rather than opaque.
enum class ActionSheetStyle { Automatic, Default, BlackTranslucent, BlackOpaque, Blurred };

class ActionSheet : public View {
public:
    ActionSheet(std::string title, ActionSheetDelegate* delegate, std::optional<std::string> cancelButtonTitle,
                std::optional<std::string> destructiveButtonTitle, std::vector<std::string> otherButtonTitles = {});
    ~ActionSheet() override;

    const std::string& title() const { return m_title; }
    ActionSheetDelegate* delegate() const { return m_delegate; }
    void setDelegate(ActionSheetDelegate* delegate) { m_delegate = delegate; }
    ActionSheetStyle actionSheetStyle() const { return m_sheetStyle; }
    void setActionSheetStyle(ActionSheetStyle style) { m_sheetStyle = style; }

    int addButtonWithTitle(std::string title);
    std::string buttonTitleAtIndex(int buttonIndex) const;
    int numberOfButtons() const { return m_buttons.count(); }
    // -1 when there is none.
    int cancelButtonIndex() const { return m_cancelButtonIndex; }
    void setCancelButtonIndex(int index) { m_cancelButtonIndex = index; }
    int destructiveButtonIndex() const { return m_destructiveButtonIndex; }
    void setDestructiveButtonIndex(int index) { m_destructiveButtonIndex = index; }
    int firstOtherButtonIndex() const;

    // Shown at the bottom of the view's window (the key window when the view has none).
    void showInView(View& view);
    // The same on every device (no popover): the rectangle is not used.
    void showFromRect(Rect rect, View& view, bool animated);
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);
    bool isVisible() const { return !m_overlay.expired(); }

    void layoutSubviews() override;

private:
    void build();
    double layoutContent(bool apply);
    void buttonTouched(int index);

    std::string m_title;
    ActionSheetDelegate* m_delegate;
    ButtonColumn m_buttons;
    int m_cancelButtonIndex = -1;
    int m_destructiveButtonIndex = -1;
    ActionSheetStyle m_sheetStyle = ActionSheetStyle::Automatic;
    std::shared_ptr<Label> m_titleLabel;
    // The window owns the dimming overlay and the overlay this sheet, which keeps a shown sheet
    // alive; a strong hold back would keep both for good when the sheet is never dismissed.
    std::weak_ptr<View> m_overlay;
};

} // namespace ui
