#pragma once
// The area selector's text field: it shows the area's name but never takes the focus, so the name
// cannot be edited. Main thread only.

#include "platform/ui/TextField.h"

class AreaTextField : public ui::TextField {
public:
    using ui::TextField::TextField;

    bool canBecomeFirstResponder() const override { return false; }
    bool becomeFirstResponder() override { return false; }
};
