#pragma once
// The remove button of a tracked-flight row: it carries the row it belongs to, written when the row
// is filled and read back in the button's action. Main thread only.

#include "platform/ui/Button.h"

class RemoveButton : public ui::Button {
public:
    using ui::Button::Button;

    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

private:
    int m_index = 0;
};
