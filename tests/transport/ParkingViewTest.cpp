// The parking screen's information page against the stand-in: the zone bubbles with their prices,
// dragging, the two pages and their tabs, the booking link, the message and information pages,
// and every text in the chosen language.

#include "ParkingViewTestSupport.h"

#include "info/MessageViewController.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Application.h"
#include "standin/WebPagesService.h"
#include "tests/support/LabelFit.h"
#include "tests/support/UntranslatedTexts.h"
#include "tests/support/Wait.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using parkingtest::ParkingViewTest;

// Builds the screen by hand instead of calling open(), which settles and so turns the loop; the
// list might then arrive before the dashes have been seen.
TEST_F(ParkingViewTest, OpeningShowsP2WithDashesUntilThePriceListThenItsPrices)
{
    // As the screen loads, before the list can have come.
    screen = std::make_shared<ParkingViewController>("ParkingView");
    window->setRootViewController(screen);
    EXPECT_EQ(screen->lastParkingInfoPopupID, 2);
    EXPECT_EQ(bubbleText(20), "P2");
    // Tags 22 to 26 are the five price labels, from the hour price at 22 to the three-week price
    // at 26.
    for (int tag = 22; tag <= 26; ++tag)
        EXPECT_EQ(bubbleText(tag), "-") << tag;
    EXPECT_TRUE(loading());

    ASSERT_TRUE(waitForIdle());
    settle();
    EXPECT_DOUBLE_EQ(screen->parkingInfo->alpha(), 1);
    const ParkingInfoPoint& p2 = screen->zoneTable().zone(2);
    EXPECT_TRUE(p2.mPerHour.ends_with(",-")) << p2.mPerHour;
    // The suffix ",-" belongs to a real price. This check rules out a placeholder dash that was
    // given the suffix as if it were an amount.
    EXPECT_NE(p2.mPerHour, "-,-");
    EXPECT_EQ(bubbleText(22), p2.mPerHour);
    EXPECT_EQ(bubbleText(26), p2.mPerThreeWeek);
    // One label carries both texts of the zone, its place and its distance, joined by " - ".
    EXPECT_EQ(screen->mDistance->text(), "Outdoor parking - Shuttle bus to the terminal");

    std::stringstream events;
    events << std::ifstream(services::Analytics::logFile()).rdbuf();
    EXPECT_NE(events.str().find("PARKING_SCREEN_OPENED"), std::string::npos);
}

TEST_F(ParkingViewTest, EveryTextReadsInTheChosenLanguage)
{
    // Handed over as a callable, so that the helper can have a fresh screen opened whenever it
    // needs one; the screen's texts are filled in for the language in force at that time.
    auto opened = [&] {
        open();
        waitForIdle();
        return screen->view();
    };
    EXPECT_EQ(testsupport::untranslatedTexts(opened, {"Type"}), std::vector<std::string>{});
    // The calculator's P0 and P7 rows are outdoor zones served by the shuttle bus.
    foundation::setCurrentLanguageForTesting("nb");
    opened();
    // The labels already hold their Norwegian texts, so ending the language override before the
    // checks does not alter what they read.
    foundation::setCurrentLanguageForTesting("");
    for (std::size_t row : {0u, 7u}) {
        EXPECT_EQ(screen->priceRows[row].type->text(), "Ute");
        EXPECT_EQ(screen->priceRows[row].access->text(), "Pendelbuss til terminalen");
    }
}

TEST_F(ParkingViewTest, EachZoneButtonShowsItsBubbleShapeAndPlace)
{
    open();
    ASSERT_TRUE(waitForIdle());
    // The tag doubles as the zone number. A null line leaves the text unchecked, whereas an empty
    // one demands an empty text, as for zone 12, whose words stand in labels 120 and 121 instead.
    struct Case {
        int tag;
        bool title, distance, prices, electric;
        const char* line;
        double height;
        bool below; // hangs below the button instead of standing above it
    };
    // The low bubble of 106 points goes with the zones without the electric sign, 0 and 5; zone 12
    // has no sign either but needs 166 for its long text.
    const Case cases[] = {
        {11, true, true, false, true, "Long-term garage, book online", 166, false},
        {12, false, true, false, false, "", 166, true},
        {0, true, false, true, false, nullptr, 106, true},
        {10, true, true, true, true, "Parking garage - 50 m walk to the terminal", 166, true},
        {5, true, true, true, false, nullptr, 106, false},
        {1, true, true, true, true, "Outdoor parking - 500 m walk to the terminal", 166, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ui::Button* button = screen->zoneButton(c.tag);
        ASSERT_TRUE(button);
        // The map is larger than its visible part, so the button is scrolled into view before the
        // driver can tap it.
        screen->mParkingMap->scrollRectToVisible(button->frame(), false);
        ASSERT_TRUE(driver->tap(*button));
        settle();
        EXPECT_EQ(screen->lastParkingInfoPopupID, c.tag);
        EXPECT_EQ(bubbleShows(20), c.title);
        EXPECT_EQ(!screen->mDistance->isHidden(), c.distance);
        if (c.line) {
            EXPECT_EQ(screen->mDistance->text(), c.line);
        }
        for (int tag = 22; tag <= 26; ++tag)
            EXPECT_EQ(bubbleShows(tag), c.prices);
        EXPECT_EQ(!screen->mPerHour->isHidden(), c.prices);
        EXPECT_EQ(bubbleShows(125), c.electric);
        EXPECT_EQ(bubbleShows(120), c.tag == 12);
        EXPECT_EQ(bubbleShows(121), c.tag == 12);
        const ui::Rect bubble = screen->parkingInfo->frame();
        const ui::Rect b = button->frame();
        EXPECT_EQ(bubble.size.height, c.height);
        // A hanging bubble starts exactly at the button's lower edge. For the others it is enough
        // that the bubble ends above that edge, because P5's stands beside its button and overlaps
        // its height.
        if (c.below)
            EXPECT_EQ(bubble.origin.y, b.origin.y + b.size.height);
        else
            EXPECT_LT(bubble.origin.y + bubble.size.height, b.origin.y + b.size.height);
    }
    // The last case shown was zone 1, so these labels are hidden by now; they keep their texts and
    // bubbleText reads them regardless.
    EXPECT_EQ(bubbleText(120), "Short-term parking");
    EXPECT_EQ(bubbleText(121), "Drop-off and pick-up in front of the terminal. The first 10 minutes are free.");

    // P5's bubble stands to the right of its button and points at it from its own picture's side.
    ui::Button& p5 = *screen->p5Button;
    screen->showInfoClick(p5);
    // The x at which the bubble would be centred over the button, cut to whole points; P5's bubble
    // then stands 74 points to the right of it.
    const double k = std::trunc(p5.frame().center().x - screen->parkingInfo->frame().size.width / 2);
    // For the height, take a button at y 200 that is 40 high: 200 + 20 - 106 is 114, less 6 is
    // 108, so the 106-point bubble ends at 214, six points above the button's middle.
    EXPECT_EQ(screen->parkingInfo->frame().origin.x, k + 74);
    EXPECT_EQ(screen->parkingInfo->frame().origin.y,
              std::trunc(p5.frame().origin.y + p5.frame().size.height / 2 - 106) - 6);
}

TEST_F(ParkingViewTest, BubblesAndThePriceTableShowTheirWholeTextsInBothLanguages)
{
    for (const char* language : {"en", "nb"}) {
        // The language is set before the screen opens and the screen is left at the end of each
        // round, so each language gets labels filled from the start.
        foundation::setCurrentLanguageForTesting(language);
        open();
        ASSERT_TRUE(waitForIdle());
        for (const auto& header : screen->tableHeaderLabels)
            EXPECT_EQ(testsupport::labelCut(*header), "") << language;
        for (const auto& row : screen->priceRows)
            for (const ui::Label* label : {row.zone.get(), row.type.get(), row.access.get(), row.price.get()})
                EXPECT_EQ(testsupport::labelCut(*label), "") << language;
        // Positions 8 and 9 are left out because the table has no zones there.
        for (int tag : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12}) {
            SCOPED_TRACE(std::string(language) + " zone " + std::to_string(tag));
            screen->showInfoClick(*screen->zoneButton(tag));
            settle();
            const ui::View& bubble = *screen->parkingInfo;
            for (const auto& view : bubble.subviews()) {
                const auto* label = dynamic_cast<const ui::Label*>(view.get());
                // Labels that the current zone does not use may still hold another zone's text, so
                // hidden and empty ones are passed over.
                if (!label || label->isHidden() || label->text().empty())
                    continue;
                EXPECT_EQ(testsupport::labelCut(*label), "");
                // A label can show its whole text and still stick out of the bubble, so its right
                // edge is checked separately.
                EXPECT_LE(label->frame().maxX(), bubble.bounds().maxX()) << label->text();
            }
            EXPECT_GE(bubble.frame().minX(), 0);
            // The limit is the map's whole content and not the part on screen, since the traveller
            // can scroll sideways to read a bubble.
            EXPECT_LE(bubble.frame().maxX(), screen->mParkingMap->contentSize().width);
        }
        leave();
    }
    foundation::setCurrentLanguageForTesting("");
}

TEST_F(ParkingViewTest, DraggingTheZoneMapOrTappingBesideTheButtonsClosesTheBubble)
{
    open();
    // The price list shows the last bubble again when it comes: it comes first, not in the middle.
    ASSERT_TRUE(waitForIdle());
    // On a 320-point screen the map scrolls over the layout's picture with the buttons where it put them.
    EXPECT_EQ(screen->mParkingMap->contentSize(), (ui::Size{304, 532}));
    EXPECT_EQ(screen->p10Button->frame().origin, (ui::Point{169, 82}));
    // The bubble must be fully visible first; otherwise the zero after the drag would prove
    // nothing.
    ASSERT_DOUBLE_EQ(screen->parkingInfo->alpha(), 1);
    driver->swipe(*screen->mParkingMap, {20, 280}, {20, 80});
    settle();
    EXPECT_DOUBLE_EQ(screen->parkingInfo->alpha(), 0);

    screen->showInfoClick(*screen->p1Button);
    settle();
    ASSERT_DOUBLE_EQ(screen->parkingInfo->alpha(), 1);
    screen->hideInfoClick();
    settle();
    EXPECT_DOUBLE_EQ(screen->parkingInfo->alpha(), 0);
}

TEST_F(ParkingViewTest, SwipingSelectsThePositionTabAndTheInfoTabScrollsBackWithoutReselecting)
{
    open();
    auto& pages = *screen->parkingSubScreensScrollView;
    const double width = pages.frame().size.width;
    EXPECT_EQ(pages.contentSize().width, 2 * width);
    ASSERT_TRUE(screen->tabBar->selectedItem());
    EXPECT_EQ(screen->tabBar->selectedItem()->tag(), 0);

    // The finger travels from 20 points inside the right edge to 20 points from the left, well
    // over half a page, so the paging comes to rest on the second page.
    driver->swipe(pages, {width - 20, 40}, {20, 40});
    settle();
    EXPECT_EQ(pages.contentOffset().x, width);
    EXPECT_EQ(screen->tabBar->selectedItem()->tag(), 1);
    EXPECT_FALSE(screen->isPageControlUsed);

    ui::TabBarItem& info = *screen->tabBar->items().at(0);
    ASSERT_TRUE(driver->tap(*screen->tabBar->viewForItem(info)));
    // The flag marks a scroll started by a tab. While it is set, the passing offsets must not
    // choose the tab.
    EXPECT_TRUE(screen->isPageControlUsed);
    // Twenty steps of 0.03 seconds follow the scroll for 0.6 seconds. Looking only at the end
    // would miss a tab that flips to the position page and back while the offset is still nearer
    // to that page.
    for (int step = 0; step < 20; ++step) {
        clock.advance(0.03);
        driver->runUntilIdle();
        EXPECT_EQ(screen->tabBar->selectedItem()->tag(), 0) << step;
    }
    EXPECT_EQ(pages.contentOffset().x, 0);
}

TEST_F(ParkingViewTest, TheBookingButtonOpensTheBookingSiteWithItsCampaignKeysInOrder)
{
    open();
    // The whole address is compared as one string, so the order of the keys counts as well as
    // their values.
    const std::string expected = standin.url("/web/parking")
        + "/?utm_source=qxa-operator.example.no&utm_medium=QXA&utm_campaign=venstremeny";
    EXPECT_EQ(ParkingViewController::onlineBookingURL(), expected);
    ASSERT_TRUE(driver->tap(*screen->onlineBookingButton));
    // Must stop the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(ui::Application::shared().openedURLs().empty());
    EXPECT_EQ(ui::Application::shared().openedURLs().back(), expected);
}

TEST_F(ParkingViewTest, TheMessageButtonPresentsTheParkingMessage)
{
    open();
    ASSERT_TRUE(driver->tap(*screen->mMelding));
    settle();
    // The cast gives null both when nothing is presented and when another kind of screen is, so
    // the one check below covers both.
    auto* message = dynamic_cast<MessageViewController*>(screen->presentedViewController());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->mButton->frame(), (ui::Rect{30, 343, 240, 47}));
}

TEST_F(ParkingViewTest, TheInformationPageShowsItsTextWithoutScriptsAndStopsItsIndicator)
{
    open();
    // The page loads apart from the price list, so the wait is on the web view and not on the
    // price indicator.
    ASSERT_TRUE(waitFor([&] { return !screen->infoWebView->isLoading(); }));
    EXPECT_FALSE(screen->infoWebLoadingIndicator->isAnimating());
    EXPECT_EQ(screen->infoWebView->currentURL(), standin.url(standin::WebPagesService::ParkingPath));
    EXPECT_EQ(screen->infoWebView->pageText(), "Parking\nP1 next to the terminal, P3 by shuttle bus.");

    // A page full of script shows only its plain text; a failing page just stops the indicator.
    screen->infoWebView->loadRequest(foundation::URLRequest(standin.url(standin::WebPagesService::ActivePath)));
    // Checked before the loop turns again: the indicator starts with the request itself and not
    // with the first reply.
    EXPECT_TRUE(screen->infoWebLoadingIndicator->isAnimating());
    ASSERT_TRUE(waitFor([&] { return !screen->infoWebView->isLoading(); }));
    EXPECT_EQ(screen->infoWebView->pageText().find(standin::WebPagesService::HiddenMarker), std::string::npos);
    EXPECT_FALSE(screen->infoWebLoadingIndicator->isAnimating());

    // Set only now, after the page has loaded once, so that the same path first succeeds and then
    // fails.
    standin.server().faults().set(standin::WebPagesService::ParkingPath, {.offline = true});
    screen->infoWebView->loadRequest(foundation::URLRequest(standin.url(standin::WebPagesService::ParkingPath)));
    ASSERT_TRUE(waitFor([&] { return !screen->infoWebView->isLoading(); }));
    EXPECT_FALSE(screen->infoWebLoadingIndicator->isAnimating());
}

TEST_F(ParkingViewTest, ClosingTheScreenWhileThePriceListIsOnTheWayHearsNothing)
{
    // The delay keeps the reply outstanding while the screen is opened and left.
    standin.server().faults().set(standin::ParkingService::Path, {.delayMs = 200});
    open();
    std::weak_ptr<ParkingViewController> weak = screen;
    leave();
    // Expires only if nobody else owns the screen. A pending request that held a strong pointer to
    // it would keep it alive and fail here.
    EXPECT_TRUE(weak.expired());
    // The reply arrives at nobody.
    EXPECT_TRUE(standin.waitForAnswers(standin::ParkingService::Path));
}

} // namespace
