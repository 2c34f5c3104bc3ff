#include "shopping/iPadShopDetailView.h"

#include "platform/ui/Nib.h"

std::shared_ptr<iPadShopDetailView> iPadShopDetailView::loadFromNib(ui::Responder* owner)
{
    registeriPadShopDetailViewNib();
    auto view = std::dynamic_pointer_cast<iPadShopDetailView>(ui::Nib::loadFirst(NibName, owner));
    if (!view)
        view = std::make_shared<iPadShopDetailView>();
    return view;
}

iPadShopDetailView::iPadShopDetailView(ui::Rect frame)
    : CustomPopOverView(frame)
{
}

iPadShopDetailView::~iPadShopDetailView() = default;

void iPadShopDetailView::awakeFromNib()
{
    CustomPopOverView::awakeFromNib();
}

void iPadShopDetailView::setShopId(int) {}
void iPadShopDetailView::closeClick()
{
    if (m_closed)
        return;
    m_closed = true;
    removeFromSuperview();
}
void iPadShopDetailView::showImage() {}
void iPadShopDetailView::loadPictures() {}
void iPadShopDetailView::loadDescription() {}

bool iPadShopDetailView::shouldStartLoadWithRequest(web::WebView&, const foundation::URLRequest& request,
                                                    web::NavigationType)
{
    return request.url().empty();
}

void iPadShopDetailView::webViewDidFinishLoad(web::WebView&) {}

int iPadShopDetailView::numberOfRowsInSection(ui::TableView&, int)
{
    return int(m_openhours.size());
}

std::shared_ptr<ui::TableViewCell> iPadShopDetailView::cellForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return std::make_shared<ui::TableViewCell>();
}

double iPadShopDetailView::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return HoursRowHeight;
}

void iPadShopDetailView::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, false);
}

void registeriPadShopDetailViewNib() {}
void registeriPadShopDetailCellNib() {}
