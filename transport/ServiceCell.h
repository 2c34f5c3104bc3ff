#pragma once
// One firm in the older phone list and in the tablet panel: its name, its number as stored, a
// divider and a call button, which a tablet never shows. Main thread only; the first object of the
// interface file "ServiceCell", reused under that identifier.

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace ui {
class Responder;
}

class ServiceCell : public ui::TableViewCell {
public:
    static constexpr const char* ReuseIdentifier = "ServiceCell";
    static constexpr double Height = 60;

    ServiceCell();

    // The first object of "ServiceCell", its outlets connected.
    static std::shared_ptr<ServiceCell> loadFromNib(ui::Responder* owner);
    // A row of `tableView` showing `data`: a reused cell, else a new one of the interface file.
    static std::shared_ptr<ServiceCell> forRow(ui::TableView& tableView, ui::Responder* owner, foundation::Value data);

    // Fills the cell from `data`; the call button hides on a tablet.
    void update();
    // Dials the number the cell shows.
    void call();

    // One row: "type", "title" and "phone".
    foundation::Value data;

    // Outlets.
    std::shared_ptr<ui::Label> labelTitle;
    std::shared_ptr<ui::Label> labelPhone;
    std::shared_ptr<ui::Button> buttonCall;
    std::shared_ptr<ui::ImageView> serviceCellDiciderImage;
};

// The builder of the interface file "ServiceCell" (see ServiceCellNib.cpp).
void registerServiceCellNib();
