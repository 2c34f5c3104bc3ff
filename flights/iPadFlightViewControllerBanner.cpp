// The tablet flight screen's campaign banner, weather and queue-time boxes, info and webcam panels.

#include "flights/iPadFlightViewController.h"

void iPadFlightViewController::configBannerPageController() {}
void iPadFlightViewController::loadCampaign() {}
void iPadFlightViewController::applicationDidBecomeActive() {}
void iPadFlightViewController::downloadAllCampaignImages() {}
std::shared_ptr<CampaignBannerViewController> iPadFlightViewController::bannerControllerAtIndex(int) { return nullptr; }
void iPadFlightViewController::scrollBannerPageControllerToIndex(int, bool) {}
void iPadFlightViewController::processSelectBannerAtIndex(int) {}
void iPadFlightViewController::checkCampaignCanDisplay() {}
void iPadFlightViewController::checkCampaignCanMove() {}
void iPadFlightViewController::animateNextCampaign() {}
void iPadFlightViewController::resetCampaignAnimation() {}
void iPadFlightViewController::pageWasUpdated(int) {}
void iPadFlightViewController::changedNetworkConnectionStatus(bool) {}
void iPadFlightViewController::_airportWeatherUpdated(const foundation::Notification&) {}
void iPadFlightViewController::_applicationWillEnterForeground() {}
void iPadFlightViewController::operation(WaitingTimeRequest*, const std::string&) {}
void iPadFlightViewController::operation(WaitingTimeRequest*, const std::optional<std::string>&) {}
void iPadFlightViewController::showWaitTimeAlert(const std::string&) {}
void iPadFlightViewController::waitTimeSecurity(const std::string&) {}
void iPadFlightViewController::setWaitTimeAlertToUnknown() {}
void iPadFlightViewController::buttonInfoPressed() {}
void iPadFlightViewController::buttonWebcamPressed() {}
void iPadFlightViewController::didReceiveMemoryWarning() { iPadTabViewController::didReceiveMemoryWarning(); }
void iPadFlightViewController::registerBoxObservers() {}
void iPadFlightViewController::startWaitingTimeLoop() {}
void iPadFlightViewController::observeApplicationDidBecomeActive() {}
