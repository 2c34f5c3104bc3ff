#pragma once
// The early-booking offer's screen, a child screen of the phone home screen and a content screen
// of the tablet: under the shared top bar, a button that opens the offer site in the browser,
// naming the first tracked flight when it is a departure, and the offer's text. As the tablet
// container's content its bar button is the menu button: it opens or closes the side menu of the
// window's root. Main thread only; make it with std::make_shared.

#include "core/PendingScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <string>

class DawnpassViewController : public PendingScreen {
public:
    // The offer button's top on a screen 480 pt high, where the layout's own does not fit.
    static constexpr double ShortScreenTopButtonConstraint = 17;
    static constexpr const char* SiteQuery =
        "?utm_source=ardane-flights&utm_medium=app&utm_campaign=dawnpass&utm_content=tile";

    // Interface file "DawnpassViewController".
    DawnpassViewController();

    // The shared bar and way back, then the offer from the interface file below it.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // In the tablet container the bar's button shows the menu sign.
    void didMoveToParentViewController(ui::ViewController* parent) override;
    // The way back, or in the tablet container the side menu.
    void dismissController() override;

    // Actions. The offer button: logs "DAWNPASS_OPENED_SITE" and opens dawnpassLink().
    void dawnpassButtonPressed();
    // Asks the window's root (the tablet container) to open or close its side menu.
    void menuButtonPressed();

    // The configured site ("DawnpassSiteURL") with "/" and SiteQuery; when the first tracked
    // flight (by schedule) is a departure, "&flightLegId=" and its number, the home airport code,
    // its airport and its date ("yyyyMMdd"), joined by hyphens, in lower case and escaped as a query
    // value. Empty without a configured site.
    static std::string dawnpassLink();

    // The offer button's top within the offer view; on a screen exactly 480 pt high it becomes
    // ShortScreenTopButtonConstraint.
    double topButtonConstraint() const { return m_topButtonConstraint; }
    void setTopButtonConstraint(double top) { m_topButtonConstraint = top; }
    void adjustForScreenHeight(double screenHeight);

    // Outlets, connected by the interface file.
    std::shared_ptr<ui::View> offerView;
    std::shared_ptr<ui::Button> dawnpassButton;
    std::shared_ptr<ui::Label> offerLabel;

private:
    bool isTabletContent() const;
    void layoutOffer();

    double m_topButtonConstraint = 0;
};
