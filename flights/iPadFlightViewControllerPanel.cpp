// The tablet flight screen's tracked-flight panel and its future-flight panel.

#include "flights/iPadFlightViewController.h"

void iPadFlightViewController::showMyFlight(bool, bool) {}
void iPadFlightViewController::updateMyFlight() {}
void iPadFlightViewController::refreshMyFlights() {}
void iPadFlightViewController::myFlightsManager(MyFlightsManager&, MyFlightsRequest*, bool) {}
void iPadFlightViewController::checkBoarding() {}
void iPadFlightViewController::buttonMyFlightListPressed() {}
void iPadFlightViewController::myFlightDeleted(const std::optional<std::string>&) {}
void iPadFlightViewController::buttonFutureFlightPressed() {}
void iPadFlightViewController::futureFlightAddedInView(iPadFutureFlightsView*) {}
void iPadFlightViewController::futureFlightView(iPadFutureFlightsView*, const std::string&, const std::string&) {}
void iPadFlightViewController::futureFlightViewClosing(iPadFutureFlightsViewController*) {}
void iPadFlightViewController::loadMyFlightPanel() {}
