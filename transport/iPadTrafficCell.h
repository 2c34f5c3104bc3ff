#pragma once
// One trip in a table of the tablet travel view: departure, kind of service, travel time, arrival,
// and the buttons for the deviation notices and the transfer page. Its views come from the
// interface file "iPadTrafficCell". Main thread only; the delegate is not owned.

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "transport/TravelProposalList.h"
#include "transport/iPadTrafficCellDelegate.h"

#include <memory>

class iPadTrafficCell : public ui::TableViewCell {
public:
    static constexpr const char* ReuseIdentifier = "trafficCellIdentifier";
    static constexpr double Width = 384;
    static constexpr double Height = 44;
    // The columns the view's headings follow; the two buttons share the slot between the travel
    // time and the arrival.
    struct Column {
        double x, width;
    };
    static constexpr Column DepartureColumn{10, 58}, NameColumn{70, 124}, RemarksColumn{196, 58},
        ButtonsColumn{256, 66}, ArrivalColumn{324, 56};

    iPadTrafficCell();

    // The first top-level view of the interface file "iPadTrafficCell".
    static std::shared_ptr<iPadTrafficCell> loadFromNib(ui::Responder* owner = nullptr);

    // Fills the labels from the trip and shows the buttons it has: the transfer button when it has
    // a change, the alert button when one of its lines has a text in `deviations`.
    void setCellData(const TravelRecord& data, const TravelProposalList::DeviationTexts& deviations);
    // Either button: tells the delegate the row, the table and which button it was.
    void buttonClicked(ui::Button& sender);

    bool train = true;
    bool fromQXA = false;
    iPadTrafficCellDelegate* delegate = nullptr;

    // Outlets, connected by the interface file.
    std::shared_ptr<ui::Label> labelDeparture;
    std::shared_ptr<ui::Label> labelName;
    std::shared_ptr<ui::Label> labelRemarks;
    std::shared_ptr<ui::Label> labelArrival;
    std::shared_ptr<ui::Button> buttonAlert;
    std::shared_ptr<ui::Button> buttonTransfer;
    std::shared_ptr<ui::View> viewBackground1;
    std::shared_ptr<ui::View> viewBackground2;
};

// The builder of the interface file "iPadTrafficCell".
void registeriPadTrafficCellNib();
