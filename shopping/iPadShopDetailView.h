#pragma once
// The tablet's panel of one shop or restaurant, laid over the shop screen: name, logo, product
// pictures, description (in the safe web view), location map, opening hours and the phone text.
// It fades in when made and, closed, lets go of its pictures, fades out and leaves its superview.
// Main thread only; made from the interface file "iPadShopDetailView" (loadFromNib) and owned by
// the view it lies on.

#include "core/CustomPopOverView.h"
#include "platform/ui/Label.h"
#include "shopping/ShopDetailBody.h"

#include <memory>

class iPadShopDetailView : public CustomPopOverView, public ShopDetailBody {
public:
    static constexpr const char* NibName = "iPadShopDetailView";
    static constexpr const char* CellIdentifier = "iPadShopDetailCell";
    static constexpr double FadeDuration = 0.4;
    static constexpr double HoursRowHeight = 21;
    static constexpr double HoursBand = 149;
    // The width the logo and the map are centred in.
    static constexpr double CentringWidth = 636;
    static constexpr double PictureAspect = 1.47;
    static constexpr double Gap = 10;
    static constexpr double BottomMargin = 5;

    static std::shared_ptr<iPadShopDetailView> loadFromNib(ui::Responder* owner = nullptr);

    explicit iPadShopDetailView(ui::Rect frame = {});

    // After the interface file: links to the table and web view, then a fade in.
    void awakeFromNib();
    // Reads the shop from the store and fills the panel (none: an empty panel).
    void setShopId(int shopId);
    // Once: lets go of the pictures, fades out, then leaves the superview.
    void closeClick();

    void showImage() override;

    // Outlet, set by the interface file.
    std::shared_ptr<ui::Label> mPhone;

protected:
    std::shared_ptr<ui::TableViewCell> makeHoursCell() override;

private:
    void loadPictures();

    bool m_closed = false;
};

// The builders of the interface files "iPadShopDetailView" and "iPadShopDetailCell".
void registeriPadShopDetailViewNib();
void registeriPadShopDetailCellNib();
