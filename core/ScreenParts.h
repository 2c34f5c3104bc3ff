#pragma once
// The pieces the screens' interface files share: the screen-grey root, a list on the screen grey
// with dark separators, rules, plain labels and picture buttons, the centred grey line that stands in for an empty list, and the web pages'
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
    // A dark one-point rule filling `frame`, not touchable.
    static std::shared_ptr<ui::View> addRule(ui::View& parent, ui::Rect frame);
    // A clear, untouchable one-line label in the named font.
    static std::shared_ptr<ui::Label> addLabel(ui::View& parent, ui::Rect frame, const char* font, double size,
                                               const ui::Color& colour,
                                               ui::TextAlignment alignment = ui::TextAlignment::Left);
    // A button showing only `image`.
    static std::shared_ptr<ui::Button> addIconButton(ui::View& parent, ui::Rect frame, std::shared_ptr<ui::Image> image);
    // A large white back or forward arrow (`title`), grey while disabled, inside `parent`.
    static std::shared_ptr<ui::Button> addArrowButton(ui::View& parent, ui::Rect frame, const char* title);
};
