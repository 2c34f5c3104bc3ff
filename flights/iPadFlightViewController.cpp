// The tablet flight screen's board: switches, hour windows, the 60-second rule, loading.

#include "flights/iPadFlightViewController.h"

iPadFlightViewController::iPadFlightViewController(std::string nibName)
    : iPadTabViewController(std::move(nibName))
{
}

iPadFlightViewController::~iPadFlightViewController() = default;

void iPadFlightViewController::viewDidLoad() { iPadTabViewController::viewDidLoad(); }
void iPadFlightViewController::viewWillAppear(bool animated) { iPadTabViewController::viewWillAppear(animated); }
void iPadFlightViewController::viewWillDisappear(bool animated) { iPadTabViewController::viewWillDisappear(animated); }
void iPadFlightViewController::viewDidUnload() { iPadTabViewController::viewDidUnload(); }
void iPadFlightViewController::switchChanged(iPadSwitch*) {}
void iPadFlightViewController::buttonRefreshPressed() {}
void iPadFlightViewController::refreshRoutes() {}
int iPadFlightViewController::getTimeTo() { return mFinish; }
void iPadFlightViewController::updateRoutes() {}
void iPadFlightViewController::dataParserOperationDidFinish(const foundation::Notification&) {}
void iPadFlightViewController::airportsWereUpdated() {}
void iPadFlightViewController::awakeFromSleep() {}
void iPadFlightViewController::changeDaysTitle() {}
void iPadFlightViewController::showIndicator(bool) {}
void iPadFlightViewController::showNoDataText(const std::optional<std::string>&) {}
void iPadFlightViewController::setArrayRoutes(std::optional<std::vector<FlightRef>>) {}
void iPadFlightViewController::setOperation(std::shared_ptr<LoadFlightsOperation> operation) { mOperation = std::move(operation); }
bool iPadFlightViewController::isDepartures() const { return true; }
int iPadFlightViewController::dayIndex() const { return 0; }
void iPadFlightViewController::initController() {}
void iPadFlightViewController::startWindow(int, int) {}
std::vector<std::string> iPadFlightViewController::dayTitles() const { return {}; }
void iPadFlightViewController::makeDaySwitch() {}

void registeriPadFlightViewNib() {}
