#pragma once
// A search field that, when editing begins, narrows to make room for a cancel button sliding in
// from the right (0.3 s), and reports every step of editing to its delegate. Its views come from
// the interface file "NewCustomSearchBar". Main thread only; make it with std::make_shared.
//
// Opening and closing move the keyboard too, so the text field's own begin and end calls arrive
// while an animation runs; a second open or close during the 0.3 s is ignored.

#include "core/NewCustomSearchBarDelegate.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

class NewCustomSearchBar : public ui::View, private ui::TextFieldDelegate {
public:
    explicit NewCustomSearchBar(ui::Rect frame = {});

    std::string text() const;
    void setText(std::string text);
    std::string placeholder() const;
    void setPlaceholder(std::string placeholder);

    // Opens (true) or closes (false) the bar, moving the keyboard with it; ignored while animating.
    void toggleSearch(bool open);
    void cancelTouched();
    bool isAnimating() const { return m_isAnimating; }

    // Not owned; whoever sets it clears it before going away.
    NewCustomSearchBarDelegate* delegate() const { return m_delegate; }
    void setDelegate(NewCustomSearchBarDelegate* delegate) { m_delegate = delegate; }

    // Outlets, connected by the interface file.
    const std::shared_ptr<ui::View>& containerView() const { return m_containerView; }
    void setContainerView(std::shared_ptr<ui::View> view) { m_containerView = std::move(view); }
    const std::shared_ptr<ui::View>& textFieldContainerView() const { return m_textFieldContainerView; }
    void setTextFieldContainerView(std::shared_ptr<ui::View> view) { m_textFieldContainerView = std::move(view); }
    const std::shared_ptr<ui::TextField>& textField() const { return m_textField; }
    void setTextField(std::shared_ptr<ui::TextField> field);
    const std::shared_ptr<ui::Button>& cancelButton() const { return m_cancelButton; }
    void setCancelButton(std::shared_ptr<ui::Button> button) { m_cancelButton = std::move(button); }
    const std::shared_ptr<ui::ImageView>& rightIconImageView() const { return m_rightIconImageView; }
    void setRightIconImageView(std::shared_ptr<ui::ImageView> view) { m_rightIconImageView = std::move(view); }

private:
    void initialize();

    // The text field's delegate calls.
    bool textFieldShouldBeginEditing(ui::TextField* textField) override;
    void textFieldDidBeginEditing(ui::TextField* textField) override;
    bool textFieldShouldEndEditing(ui::TextField* textField) override;
    void textFieldDidEndEditing(ui::TextField* textField) override;
    bool textField(ui::TextField* textField, ui::Range range, const std::string& replacementString) override;
    bool textFieldShouldClear(ui::TextField* textField) override;
    bool textFieldShouldReturn(ui::TextField* textField) override;

    std::shared_ptr<ui::View> m_containerView;
    std::shared_ptr<ui::View> m_textFieldContainerView;
    std::shared_ptr<ui::TextField> m_textField;
    std::shared_ptr<ui::Button> m_cancelButton;
    std::shared_ptr<ui::ImageView> m_rightIconImageView;
    NewCustomSearchBarDelegate* m_delegate = nullptr;
    bool m_isAnimating = false;
    // Inside the field's own begin or end call: the keyboard is already on its way.
    bool m_fieldIsChangingFocus = false;
    foundation::ScopedDelegation m_textFieldDelegation;
};

// The builder of the interface file "NewCustomSearchBar" (see NewCustomSearchBarNib.cpp).
void registerNewCustomSearchBarNib();
