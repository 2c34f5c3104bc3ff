#include "transport/TaxiRentalViewController.h"

TaxiRentalViewController::TaxiRentalViewController()
    : PendingScreen("TaxiRentalViewController", "home.taxi")
{
}
