#pragma once
// A button with a free integer mark (usually the row it belongs to) that list screens put on it and
// read back in the button's action. Main thread only.

#include "platform/ui/Button.h"

#include <cstdint>

class TaggedButton : public ui::Button {
public:
    using ui::Button::Button;

    std::int32_t marker() const { return m_marker; }
    void setMarker(std::int32_t marker) { m_marker = marker; }

private:
    std::int32_t m_marker = 0;
};
