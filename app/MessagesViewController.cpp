/*
 * Lists the messages handed over by setData() and acts as the table's data source and delegate.
 * The table pulls what it needs: the row count, which also switches the no-data line, then heights
 * and cells by row index. Message order is row order.
 */
#include "app/MessagesViewController.h"

#include "app/MessageCell.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/services/Analytics.h"

MessagesViewController::MessagesViewController()
    : MenuItemViewController("MessagesView")
{
    registerMessagesViewNib();
}

void MessagesViewController::viewDidLoad()
{
    MenuItemViewController::viewDidLoad();
    labelTitle->setText(foundation::localizedString("messages.title"));
    labelNoData->setText(foundation::localizedString("messages.nodata"));
}

void MessagesViewController::viewWillAppear(bool animated)
{
    MenuItemViewController::viewWillAppear(animated);
    services::Analytics::logEvent("MESSAGE_SCREEN_OPENED");
}

void MessagesViewController::setData(std::vector<NotificationRef> data)
{
    m_data = std::move(data);
    // Before the view is loaded there is no table; the messages are kept and read once it asks for
    // them.
    if (tableMessages)
        tableMessages->reloadData();
}

int MessagesViewController::numberOfRowsInSection(ui::TableView&, int)
{
    // Done here so that each reload brings the line into step with the messages.
    labelNoData->setHidden(!m_data.empty());
    return int(m_data.size());
}

double MessagesViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    return indexPath.row < int(m_data.size()) ? MessageCell::heightForData(m_data[std::size_t(indexPath.row)])
                                              : MessageCell::EmptyHeight;
}

std::shared_ptr<ui::TableViewCell> MessagesViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                ui::IndexPath indexPath)
{
    auto cell = std::dynamic_pointer_cast<MessageCell>(
        tableView.dequeueReusableCellWithIdentifier(MessageCell::ReuseIdentifier));
    // A new cell arrives with the screen's background colour from its interface file; it is
    // cleared once, and reused cells keep that.
    if (!cell) {
        cell = MessageCell::loadFromNib(this);
        cell->setBackgroundColor(ui::Color::clearColor());
    }
    if (indexPath.row < int(m_data.size()))
        cell->setData(m_data[std::size_t(indexPath.row)]);
    // setData() only stores the message, so without this call a reused cell would still show its
    // former one.
    cell->update();
    return cell;
}
