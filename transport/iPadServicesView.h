#pragma once
// The tablet's taxi or car-rental panel, laid over the to-and-from screen: the firms and their
// numbers (no call button on a tablet) and, for taxis, a notice that the info button swaps with the
// list. Main thread only. Made from the interface file "iPadServicesView" each time the hub opens
// it; owned by the view it lies on, it fades out and removes itself when closed.

#include "core/CustomPopOverView.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <string>

namespace ui {
class Responder;
}

class iPadServicesView : public CustomPopOverView, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr double FadeDuration = 0.4;

    explicit iPadServicesView(ui::Rect frame = {});

    // The first object of "iPadServicesView", outlets connected and awakeFromNib run (so fading in).
    static std::shared_ptr<iPadServicesView> loadFromNib(ui::Responder* owner);

    // Starts transparent and fades in.
    void awakeFromNib();

    // Rows: dictionaries of "type", "title" and "phone".
    void setArrayData(foundation::Array rows) { arrayData = std::move(rows); }
    void setCaption(std::string text) { caption = std::move(text); }

    // With the info button shown the panel opens on the notice; either way the list reloads.
    void update();
    // Swaps the list and the notice, and titles the panel after what shows.
    void infoTap();
    // Fades out, then leaves its superview.
    void buttonClosePressed();

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    // Outlets.
    std::shared_ptr<ui::Label> labelTitle;
    std::shared_ptr<ui::Label> messageLabel;
    std::shared_ptr<ui::TableView> tableServices;
    std::shared_ptr<ui::Button> infoButton;
    std::shared_ptr<ui::View> rightDevidor;

    foundation::Array arrayData;
    std::string caption;
    // Set by the interface file; last, so it lets go before any other member.
    foundation::ScopedDelegation tableDelegation;
};

// The builder of the interface file "iPadServicesView" (see iPadServicesViewNib.cpp).
void registeriPadServicesViewNib();
