#include "transport/iPadServicesView.h"

#include "platform/ui/Nib.h"

iPadServicesView::iPadServicesView(ui::Rect frame)
    : CustomPopOverView(frame)
{
}

iPadServicesView::~iPadServicesView()
{
    if (tableServices) {
        tableServices->setDataSource(nullptr);
        tableServices->setDelegate(nullptr);
    }
}

std::shared_ptr<iPadServicesView> iPadServicesView::loadFromNib(ui::Responder* owner)
{
    registeriPadServicesViewNib();
    return std::dynamic_pointer_cast<iPadServicesView>(ui::Nib::loadFirst("iPadServicesView", owner));
}

void iPadServicesView::awakeFromNib()
{
    CustomPopOverView::awakeFromNib();
}

void iPadServicesView::update() {}

void iPadServicesView::infoTap() {}

void iPadServicesView::buttonClosePressed() {}

int iPadServicesView::numberOfRowsInSection(ui::TableView&, int)
{
    return int(arrayData.size());
}

std::shared_ptr<ui::TableViewCell> iPadServicesView::cellForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "ServiceCell");
}

double iPadServicesView::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return 44;
}

void registeriPadServicesViewNib() {}
