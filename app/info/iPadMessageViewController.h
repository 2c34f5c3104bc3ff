#pragma once
// The tablet's fixed information page of one message type ("parking", "train"), shown in a
// popover: title and HTML body from the string tables, and a link button, placed where the caller
// says, that opens the linked page in the tablet browser. Main thread only; made for one showing.

#include "core/iPadBaseViewController.h"
#include "platform/ui/Geometry.h"

#include <string>

class iPadMessageViewController : public iPadBaseViewController {
public:
    iPadMessageViewController(std::string nibName, std::string type, ui::Rect button);

    const std::string& mType() const { return m_type; }
    ui::Rect mRect() const { return m_rect; }

private:
    std::string m_type;
    ui::Rect m_rect;
};
