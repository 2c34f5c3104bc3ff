#pragma once
// The pieces the screens' interface files share: the screen-grey root, a list on the screen grey
// with dark separators, the centred grey line that stands in for an empty list, and the web pages'
// history arrows. Main thread only.

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <memory>

class ScreenParts {
public:
    ScreenParts() = delete;

    // A root view of the size on the screen grey, following its superview's size.
    static std::shared_ptr<ui::View> root(ui::Size size);
    // A list filling `frame` inside `parent`, growing with it.
    static std::shared_ptr<ui::TableView> addList(ui::View& parent, ui::Rect frame);
    // A hidden, centred, wrapping grey line inside `parent`.
    static std::shared_ptr<ui::Label> addEmptyListLabel(ui::View& parent, ui::Rect frame);
    // A large white back or forward arrow (`title`), grey while disabled, inside `parent`.
    static std::shared_ptr<ui::Button> addArrowButton(ui::View& parent, ui::Rect frame, const char* title);
};
