/*
 * Produces list rows for a firm and dials its number. forRow takes a reused cell or builds one
 * from the interface file, stores the row in it and runs update, which copies the row into the
 * outlets. call then reads the number back from the label, not from the row.
 */
#include "transport/ServiceCell.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TableView.h"
#include "transport/PhoneDialing.h"

ServiceCell::ServiceCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, ReuseIdentifier)
{
}

std::shared_ptr<ServiceCell> ServiceCell::loadFromNib(ui::Responder* owner)
{
    // The builder has to be registered before loadFirst looks it up; registering again does
    // nothing.
    registerServiceCellNib();
    return std::dynamic_pointer_cast<ServiceCell>(ui::Nib::loadFirst("ServiceCell", owner));
}

std::shared_ptr<ServiceCell> ServiceCell::forRow(ui::TableView& tableView, ui::Responder* owner, foundation::Value data)
{
    auto cell = tableView.dequeueReusableCell<ServiceCell>(ReuseIdentifier);
    if (!cell)
        cell = loadFromNib(owner);
    cell->data = std::move(data);
    cell->update();
    return cell;
}

void ServiceCell::update()
{
    // Each outlet is tested because a cell made by the constructor alone has none.
    if (serviceCellDiciderImage)
        serviceCellDiciderImage->setImage(ui::Image::imageNamed("service_divider"));
    if (labelPhone)
        labelPhone->setText(data["phone"].stringValue());
    if (labelTitle)
        labelTitle->setText(data["title"].stringValue());
    // Hidden is set both ways, as a reused cell keeps its earlier state.
    if (buttonCall)
        buttonCall->setHidden(ui::Device::currentDevice().model().find("iPad") != std::string::npos);
}

void ServiceCell::call()
{
    const std::string url = PhoneDialing::telURL(labelPhone ? labelPhone->text() : std::string());
    foundation::logLine("call: " + url);
    ui::Application::shared().openURL(url);
}
