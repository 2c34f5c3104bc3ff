/*
 * Follows the keyboard's show and hide notifications between start and stop and resizes one weakly
 * held table. The height saved on showing is what hiding restores, and a table that has gone is
 * ignored.
 */
#include "shopping/TableKeyboardFit.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TableView.h"

void TableKeyboardFit::start(std::weak_ptr<ui::TableView> table)
{
    m_table = std::move(table);
    // The table is replaced on each call, but held tokens mean the observers exist; adding more
    // would handle one notice twice.
    if (m_showToken)
        return;
    auto& center = foundation::NotificationCenter::defaultCenter();
    m_showToken = center.addObserver(ui::Keyboard::WillShowNotification, nullptr,
                                     [this](const auto& notice) { keyboardWillShow(notice); });
    m_hideToken = center.addObserver(ui::Keyboard::WillHideNotification, nullptr,
                                     [this](const auto& notice) { keyboardWillHide(notice); });
}

void TableKeyboardFit::stop()
{
    m_showToken.reset();
    m_hideToken.reset();
}

void TableKeyboardFit::keyboardWillShow(const foundation::Notification& notice)
{
    auto table = m_table.lock();
    if (!table)
        return;
    auto frame = table->frame();
    m_savedHeight = frame.height();
    const double keyboardTop = ui::Keyboard::endFrameOf(notice).y();
    // Takes off the part below the keyboard's top. A table at y 100, 380 high, with the keyboard
    // at 264, loses 216 and ends up 164 high.
    frame.size.height -= frame.y() + frame.height() - keyboardTop;
    ui::Animation::animate(ui::Keyboard::durationOf(notice), [&] { table->setFrame(frame); });
}

void TableKeyboardFit::keyboardWillHide(const foundation::Notification& notice)
{
    auto table = m_table.lock();
    if (!table)
        return;
    auto frame = table->frame();
    frame.size.height = m_savedHeight;
    ui::Animation::animate(ui::Keyboard::durationOf(notice), [&] { table->setFrame(frame); });
}
