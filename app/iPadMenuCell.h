#pragma once
// One row of the tablet's side menu: an icon, the caption, a count badge at the right end and the
// mark of the chosen row; the menu fills the outlets and shows or hides the mark and the badge
// itself. Always loaded from the interface file "iPadMenuCell" (registeriPadMenuCellNib). Main
// thread only.

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

#include <memory>

class iPadMenuCell : public ui::TableViewCell {
public:
    static constexpr const char* ReuseIdentifier = "iPadMenuCell";
    static constexpr double Width = 205;
    static constexpr double Height = 60;
    // Where the badge's right edge stays while it widens for longer texts.
    static constexpr double BadgeRightInset = 14;

    iPadMenuCell();

    // --- Outlets (connected by the interface file) ---
    std::shared_ptr<ui::ImageView> iconView;
    std::shared_ptr<ui::Label> nameLabel;
    std::shared_ptr<ui::View> badgeView;
    std::shared_ptr<ui::Label> badgeLabel;
    std::shared_ptr<ui::ImageView> selectedImgView;

    // The badge's width, kept with its right edge in place (the layout's badge width constraint).
    double badgeWidth() const;
    void setBadgeWidth(double width);
};

// The builder of the interface file "iPadMenuCell" (see iPadMenuCellNib.cpp).
void registeriPadMenuCellNib();
