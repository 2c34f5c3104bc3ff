#pragma once
// One airport message in the phone and tablet message lists: its validity span ("valid from ...
// to ..."), title and text, and the row height the text needs. Its views come from the interface
// file "MessageCell". Main thread only.

#include "core/Notification.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string_view>

class MessageCell : public ui::TableViewCell {
public:
    static constexpr const char* ReuseIdentifier = "MessageCell";
    // The row of a message without text.
    static constexpr double EmptyHeight = 75;
    // Room above and below the text: the validity line and the title.
    static constexpr double TextMargin = 60;
    static constexpr double TextWidth = 300;
    static constexpr const char* TextFont = "HelveticaNeue";
    static constexpr double TextFontSize = 12;

    MessageCell();

    // The first top-level view of the interface file "MessageCell", loaded with `owner`.
    static std::shared_ptr<MessageCell> loadFromNib(ui::Responder* owner);

    // Shows `data` in the labels.
    void update();
    // The text's height within TextWidth (wrapped at words, at most max(length / 2, 300) high)
    // plus TextMargin; EmptyHeight without text.
    static double heightForData(const NotificationRef& message);
    // The lines the text label may use: max(length / 30, 50).
    static int numberOfLinesForText(std::string_view text);

    const NotificationRef& data() const { return m_data; }
    void setData(NotificationRef data) { m_data = std::move(data); }

    // Outlets, connected by the interface file.
    std::shared_ptr<ui::Label> labelValidFrom;
    std::shared_ptr<ui::Label> labelValidFromDate;
    std::shared_ptr<ui::Label> labelValidTo;
    std::shared_ptr<ui::Label> labelValidToDate;
    std::shared_ptr<ui::Label> labelTitle;
    std::shared_ptr<ui::Label> labelMessage;

private:
    NotificationRef m_data;
};

// The builder of the interface file "MessageCell" (see MessageCellNib.cpp).
void registerMessageCellNib();
