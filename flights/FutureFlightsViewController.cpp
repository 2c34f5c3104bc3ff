#include "flights/FutureFlightsViewController.h"

FutureFlightsViewController::FutureFlightsViewController()
    : PendingScreen("FutureFlightsView", "future.flights.title")
{
}
