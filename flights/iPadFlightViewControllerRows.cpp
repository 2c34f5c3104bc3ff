// The tablet flight screen's rows, row taps, search and keyboard handling.

#include "flights/iPadFlightViewController.h"

int iPadFlightViewController::numberOfSectionsInTableView(ui::TableView&) { return 1; }
int iPadFlightViewController::numberOfRowsInSection(ui::TableView&, int) { return int(mFilteredData.size()); }
std::shared_ptr<ui::TableViewCell> iPadFlightViewController::cellForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return std::make_shared<ui::TableViewCell>();
}
void iPadFlightViewController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath) {}
void iPadFlightViewController::clickedButtonAtIndex(ui::AlertView&, int) {}
void iPadFlightViewController::searchButtonAction() {}
void iPadFlightViewController::cancelSearchButtonAction() {}
void iPadFlightViewController::searchBar(ui::SearchBar*, const std::string&) {}
void iPadFlightViewController::searchBarSearchButtonClicked(ui::SearchBar*) {}
void iPadFlightViewController::_configureSearchBar() {}
void iPadFlightViewController::_filterFlightsWithString(const std::optional<std::string>&) {}
void iPadFlightViewController::_keyboardWillShow(const foundation::Notification&) {}
void iPadFlightViewController::_keyboardWillHide(const foundation::Notification&) {}
