/*
 * Shows the notifications it is given as table rows, with a label in their place when there are
 * none. The data may be set before or after the view loads: without a table setArrayData only
 * stores it, and viewDidLoad reloads once the outlets exist. When the table asks for its row
 * count, the answer also shows or hides the label.
 */
#include "app/iPadMessages.h"

#include "app/MessageCell.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/services/Analytics.h"

iPadMessages::iPadMessages(std::string nibName)
    : iPadBaseViewController(std::move(nibName))
{
    // Registered before the view can load from the nib; later instances change nothing, as a known
    // name is skipped.
    registeriPadMessagesNib();
}

void iPadMessages::viewDidLoad()
{
    iPadBaseViewController::viewDidLoad();
    labelTitle->setText(foundation::localizedString("messages.title"));
    labelNoData->setText(foundation::localizedString("messages.nodata"));
    tableMessages->reloadData();
}

void iPadMessages::viewDidUnload()
{
    iPadBaseViewController::viewDidUnload();
    // Dropped ahead of the table it was made for, the order in which the members are destroyed
    // too.
    tableMessagesDelegation.reset();
    tableMessages.reset();
    labelTitle.reset();
    labelNoData.reset();
}

void iPadMessages::viewWillAppear(bool animated)
{
    iPadBaseViewController::viewWillAppear(animated);
    services::Analytics::logEvent("MESSAGE_SCREEN_OPENED");
}

void iPadMessages::setArrayData(std::vector<NotificationRef> data)
{
    m_arrayData = std::move(data);
    if (tableMessages)
        tableMessages->reloadData();
}

int iPadMessages::numberOfRowsInSection(ui::TableView&, int)
{
    labelNoData->setHidden(!m_arrayData.empty());
    return int(m_arrayData.size());
}

double iPadMessages::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    // A row past the end of the data gets the empty height instead of an out-of-range read.
    return indexPath.row < int(m_arrayData.size()) ? MessageCell::heightForData(m_arrayData[std::size_t(indexPath.row)])
                                                   : MessageCell::EmptyHeight;
}

std::shared_ptr<ui::TableViewCell> iPadMessages::cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    auto cell = std::dynamic_pointer_cast<MessageCell>(
        tableView.dequeueReusableCellWithIdentifier(MessageCell::ReuseIdentifier));
    if (!cell) {
        cell = MessageCell::loadFromNib(this);
        cell->setBackgroundColor(ui::Color::clearColor());
    }
    if (indexPath.row < int(m_arrayData.size()))
        cell->setData(m_arrayData[std::size_t(indexPath.row)]);
    cell->update();
    return cell;
}
