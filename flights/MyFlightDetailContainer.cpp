#include "flights/MyFlightDetailContainer.h"

#include "platform/foundation/Log.h"

MyFlightDetailContainer::MyFlightDetailContainer(std::vector<MyFlightRef> flights, int startIndex)
    : PendingScreen("MyFlightDetailContainer", "myFlightDetail.title")
    , mMyFlightsArray(std::move(flights))
    , mCurrentIndex(startIndex)
{
    if (mMyFlightsArray.empty())
        foundation::logError("-[MyFlightDetailContainer initWithMyFlight:startIndex:]", "_myFlightsArray.coun == 0");
}
