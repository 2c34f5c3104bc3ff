/*
 * Shows one shop and turns a press into a request to the delegate. setShop keeps the shop and
 * fills whichever outlets exist; buttonClicked later reads that kept shop to choose the request.
 */
#include "shopping/iPadShopButtonView.h"

#include "core/CustomColor.h"
#include "core/Utils.h"
#include "platform/ui/Nib.h"
#include "shopping/ShopCategoryIcon.h"

iPadShopButtonView::iPadShopButtonView(ui::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<iPadShopButtonView> iPadShopButtonView::loadFromNib(ui::Responder* owner)
{
    registeriPadShopButtonViewNib();
    return std::dynamic_pointer_cast<iPadShopButtonView>(ui::Nib::loadFirst("iPadShopButtonView", owner));
}

void iPadShopButtonView::awakeFromNib()
{
    if (shopNameLabel) {
        shopNameLabel->setTextColor(CustomColor::customePurpleColor());
        shopNameLabel->setHighlightedTextColor(CustomColor::customePurpleColor());
    }
    setBackgroundColor(ui::Color::clearColor());
}

void iPadShopButtonView::setShop(ShopRef shop)
{
    m_shop = std::move(shop);
    // An empty shop is kept as well: the earlier icon and texts stay, but buttonClicked then does
    // nothing.
    if (!m_shop)
        return;
    if (shopLogoImageView)
        shopLogoImageView->setImage(ShopCategoryIcon::tabletIcon(*m_shop));
    if (shopNameLabel)
        shopNameLabel->setText(Utils::replaceHtmlEntities(m_shop->name()));
    if (shopCategoryLabel)
        shopCategoryLabel->setText(m_shop->category());
}

void iPadShopButtonView::buttonClicked()
{
    if (!m_shop || !m_delegate)
        return;
    // The match is exact, so "duty free" opens the catalogue while "Duty Free" would open the
    // details panel.
    if (m_shop->category() == "duty free")
        m_delegate->openDutyFree();
    else
        m_delegate->openShopDetails(m_shop);
}
