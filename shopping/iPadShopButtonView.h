#pragma once
// One shop of a tablet list row: its category icon, name and category on a pressable face, with an
// information button; either button asks the delegate for the shop's panel, or for the duty-free
// catalogue when the shop is the duty-free one. Main thread only; made from the interface file
// "iPadShopButtonView" and owned by its row. The delegate is not owned.

#include "core/Shop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "shopping/iPadShopButtonDelegate.h"
#include "shopping/iPadShoppingCellControll.h"

#include <memory>

class iPadShopButtonView : public ui::View {
public:
    static constexpr double Width = 354;
    static constexpr double Height = 100;

    explicit iPadShopButtonView(ui::Rect frame = {});
    static std::shared_ptr<iPadShopButtonView> loadFromNib(ui::Responder* owner = nullptr);
    // After the interface file: the name's purple and a clear background.
    void awakeFromNib();

    // Keeps the shop and shows its icon (the tablet's key rule), name and stored category.
    void setShop(ShopRef shop);
    const ShopRef& shop() const { return m_shop; }
    void buttonClicked();

    iPadShopButtonDelegate* delegate() const { return m_delegate; }
    void setDelegate(iPadShopButtonDelegate* delegate) { m_delegate = delegate; }

    // Outlets, set by the interface file.
    std::shared_ptr<iPadShoppingCellControll> shopButton;
    std::shared_ptr<ui::Button> detailsButton;
    std::shared_ptr<ui::Label> shopNameLabel;
    std::shared_ptr<ui::Label> shopCategoryLabel;
    std::shared_ptr<ui::ImageView> shopLogoImageView;

private:
    ShopRef m_shop;
    iPadShopButtonDelegate* m_delegate = nullptr;
};

// The builder of the interface file "iPadShopButtonView".
void registeriPadShopButtonViewNib();
