#pragma once
// Keeps a screen's table above the keyboard: while observing, a keyboard coming up shortens the
// table to end at the keyboard's top (the height is saved) and its going restores the saved height,
// both over the keyboard's slide. Main thread only; the table is not owned.

#include "platform/foundation/NotificationCenter.h"

#include <memory>

namespace ui {
class TableView;
}

class TableKeyboardFit {
public:
    // Starts observing (the screen will appear); a second call changes nothing.
    void start(std::weak_ptr<ui::TableView> table);
    // Stops observing (the screen will disappear).
    void stop();

private:
    void keyboardWillShow(const foundation::Notification& notice);
    void keyboardWillHide(const foundation::Notification& notice);

    std::weak_ptr<ui::TableView> m_table;
    double m_savedHeight = 0;
    foundation::ObserverTokenRef m_showToken, m_hideToken;
};
