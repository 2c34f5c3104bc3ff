// The magazine record's archive and the magazine page over the stand-in: waiting for the app's
// fetch, a stored record, no data, the fetch's notice with and without a record, the download
// link and button, the description drawn safely, the cover from the cache or the network (missing,
// not a picture, too large) and a record replaced while its cover is on the way; pictures of the
// phone and tablet pages against references.

#include "shopping/iPadMagazinePromoViewController.h"
#include "shopping/iPhoneMagazinePromoViewController.h"
#include "shopping/MagazinePromoLoading.h"
#include "shopping/PromoObject.h"

#include "core/ImageChache.h"
#include "core/StorageManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "standin/DawnpassService.h"
#include "standin/PictureService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using foundation::Dictionary;
using foundation::Value;

namespace {

// Fills in all seven archived properties, so a test that compares or shows the record finds a
// value behind each of them. The cover address is the one thing that differs between callers: ""
// gives a record without a cover, which lets a page be configured without a cover request to wait
// for.
PromoObject edition(const std::string& cover)
{
    PromoObject promo;
    promo.setEditionTexts(Dictionary{{"en", "Winter edition 2026"}, {"no", "Vinterutgaven 2026"}});
    promo.setEditionID("41");
    promo.setEditionTitle("Kvadra 4/2026");
    promo.setEditionCoverURLString(cover);
    // This is 30 November 2026, 00:53:20 UTC, about two weeks before the time the fixture's clock
    // is set to (1797240600, 14 December 2026, 09:30 UTC).
    promo.setReleaseDate(foundation::Date::fromTimeIntervalSince1970(1796000000));
    promo.setStaticLinkURLString("https://apps.example.org/kvadra");
    promo.setEditionStaticTexts(Dictionary{
        {"en", "Flying north for the light: <b>six trips</b> to the midnight sun, and what the airport's chefs "
               "cook when the winter comes."},
        {"no", "Nordover etter lyset."}});
    return promo;
}

} // namespace

// Checks the archive three ways: a full record survives the round trip, a sparse one keeps just
// its usable value, and bad data gives no record. The round trip loops over the class's own
// property list and reads values by name, so edition() has to set a newly added property too, or
// the comparison would merely match null with null.
TEST(PromoObjectArchive, KeepsEverySetPropertyAndReadsNothingFromUnreadableData)
{
    std::vector<std::string_view> names;
    for (const auto& property : PromoObject::classPropertyList())
        names.push_back(property.name);
    // The order counts as well as the names, since vectors are compared element by element. A
    // property added, renamed or moved in the class has to be changed here too.
    EXPECT_EQ(names, (std::vector<std::string_view>{"editionTexts", "editionID", "editionTitle",
                                                    "editionCoverURLString", "releaseDate", "staticLinkURLString",
                                                    "editionStaticTexts"}));

    // The address is mere text here: this test builds no page, so nothing tries to connect to it.
    PromoObject full = edition("http://127.0.0.1:1/cover.png");
    auto data = full.archivedData();
    ASSERT_TRUE(data);
    auto read = PromoObject::unarchiveObjectWithData(*data);
    ASSERT_TRUE(read);
    for (auto name : names)
        EXPECT_EQ(read->valueForKey(name), full.valueForKey(name)) << name;

    // A null link and a wrongly typed value are no values: left out, read back as unset.
    PromoObject sparse;
    sparse.setStaticLinkURLString(Value());
    sparse.setValueForKey("editionID", Value(41));
    sparse.setEditionTitle("only this");
    EXPECT_EQ(sparse.encode(), (Dictionary{{"editionTitle", "only this"}}));
    read = PromoObject::unarchiveObjectWithData(*sparse.archivedData());
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->staticLinkURLString().isNull());
    EXPECT_TRUE(read->editionID().isNull());

    // The third text is a well-formed property list whose root is an array instead of a
    // dictionary, so being parseable must not be enough to yield a record.
    const std::string unreadable[] = {"", "not a property list",
                                      "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"};
    for (const auto& text : unreadable)
        EXPECT_FALSE(PromoObject::unarchiveObjectWithData(foundation::Bytes(text.begin(), text.end()))) << text;
}

namespace {

// The application delegate as the page sees it: only its flag.
class FetchingDelegate : public ui::ApplicationDelegate, public MagazinePromoLoading {
public:
    bool loadingMagazinePromo() const override { return loading; }
    // Left false with nothing stored, a page gives up at once and shows its failure line. A test
    // that wants the waiting state has to set this before the page loads.
    bool loading = false;
};

class MagazinePromoTest : public testsupport::ScreenTest {
protected:
    MagazinePromoTest() { foundation::RunLoop::main(); }

    void SetUp() override
    {
        uitest::pinFonts();
        // A picture cache of this test's own, empty, in this test's folder.
        std::filesystem::create_directories(foundation::Paths::caches());
        // The storage manager outlives the test. With the cache of an earlier test still in it, a
        // cover could appear without a request, and the checks on request counts and on the
        // spinner would fail.
        StorageManager::sharedStorageManager().setImageCache(std::make_shared<ImageChache>());
        // Has to be in place before a page is shown, because the page looks at the fetch flag
        // while it loads.
        ui::Application::shared().setDelegate(delegate);
    }
    void TearDown() override
    {
        // The base class goes first, while the delegate and the idiom are still the ones its
        // screens were shown with; the process-wide settings are put back after that. Without the
        // last line the tablet case would leave the tablet idiom to the tests that follow.
        ScreenTest::TearDown();
        ui::Application::shared().setDelegate(nullptr);
        ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Phone);
    }

    // Hides the base class's show(page), hence the qualified call inside. The page loads during
    // this call, so a stored record and the fetch flag must be prepared before it; what is stored
    // afterwards reaches the page by the notice or by configureViewsWithInfo.
    std::shared_ptr<iPhoneMagazinePromoViewController> show()
    {
        auto page = std::make_shared<iPhoneMagazinePromoViewController>();
        ScreenTest::show(page);
        return page;
    }
    // Until the cover spinner stops (or 10 s pass), then until nothing more is queued.
    static bool coverSettled(const BaseMagazinePromoViewController& page)
    {
        // The result is kept before the queue is drained, so a spinner that stops just after the
        // ten seconds still counts as not settled.
        bool settled = foundation::RunLoop::main().runUntil([&] { return !page.loadingIndicator->isAnimating(); }, 10);
        foundation::RunLoop::main().runUntilIdle();
        return settled;
    }
    std::size_t requestsFor(const std::string& path) { return standin.server().requestLog().forPath(path).size(); }
    // ASSERT_TRUE needs a function returning void and leaves just this helper: if storing fails,
    // the test is marked as failed but its body goes on.
    static void store(const PromoObject& promo) { ASSERT_TRUE(promo.store()); }
    // Reads the whole event log anew on each call. With no log file yet nothing is inserted and
    // the result is empty, so its size can serve as a mark: what a later call returns beyond that
    // mark was logged in between.
    static std::string events()
    {
        std::stringstream text;
        text << std::ifstream(services::Analytics::logFile()).rdbuf();
        return text.str();
    }

    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<FetchingDelegate> delegate = std::make_shared<FetchingDelegate>();
};

} // namespace

// Each row sets up the store and the flag, loads a page, optionally changes the store and posts
// the notice, then checks which of three states results: record, failure line or waiting. The rows
// share the process's defaults, so the stored record is removed at the start of each one.
TEST_F(MagazinePromoTest, WaitsWhileAFetchRunsShowsTheRecordOrSaysThatNoneCame)
{
    struct Case {
        const char* name;
        bool stored;      // a record stored before the page loads
        bool fetching;    // the app's flag when the page loads
        int notice;       // 0 none; 1 a notice after storing a record; 2 a notice with nothing stored;
                          // 3 a notice with unreadable data stored
        bool showsRecord; // else the failure line, unless waiting
        bool waiting;
    } cases[] = {
        {"waiting", false, true, 0, false, true},
        {"record", true, false, 0, true, false},
        {"record while fetching", true, true, 0, true, false},
        {"no data", false, false, 0, false, false},
        {"notice with record", false, true, 1, true, false},
        {"notice without record", false, true, 2, false, false},
        {"notice with unreadable data", false, true, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        foundation::UserDefaults::standard().removeObjectForKey(PromoObject::StoreKey);
        if (c.stored)
            store(edition(""));
        delegate->loading = c.fetching;
        auto page = show();
        // Stored after the page has loaded, so the page can learn of the record by the notice
        // alone.
        if (c.notice == 1)
            store(edition(""));
        // Data is present under the key but cannot be read as a record. That has to end in the
        // failure line just as an empty store does, not leave the page waiting.
        if (c.notice == 3)
            foundation::UserDefaults::standard().setObject(PromoObject::StoreKey, Value(foundation::Bytes{1, 2, 3}));
        if (c.notice != 0)
            foundation::NotificationCenter::defaultCenter().post(
                BaseMagazinePromoViewController::MagazinePromoLoadedNotification);

        EXPECT_EQ(page->titleLabel()->text(), "KVADRA MAGAZINE");
        EXPECT_EQ(page->screenInfo() != nullptr, c.showsRecord);
        // The scroll view is hidden in the failure state alone. For the row "waiting" this gives
        // !false && !true, which is false, so it stays visible while the spinner turns.
        EXPECT_EQ(page->scrollView->isHidden(), !c.showsRecord && !c.waiting);
        EXPECT_EQ(page->failedToLoadLabel->isHidden(), c.showsRecord || c.waiting);
        // The row "record while fetching" matters here: a stored record is shown at once and the
        // spinner is off, although the app's flag says that a fetch is running.
        EXPECT_EQ(page->dataLoadingIndicator->isAnimating(), c.waiting);
        if (!c.showsRecord && !c.waiting) {
            EXPECT_EQ(page->failedToLoadLabel->text(), "The magazine could not be loaded. Please try again later.");
            EXPECT_FALSE(page->loadingIndicator->isAnimating());
        }
        if (c.showsRecord) {
            EXPECT_EQ(page->editionLabel->text(), "Winter edition 2026");
            EXPECT_NE(page->descriptionWebView->pageText().find("six trips"), std::string::npos);
            EXPECT_FALSE(page->loadingIndicator->isAnimating()) << "no cover address stops the cover spinner";
        }
    }
}

// The button sits 10 below the web view, and the content ends 10 below the button when there is a
// link, or at the button's top when there is none. With a web view from 300 to 500 and a button 40
// high, the button starts at 510 and the content is 560 high with a link, 510 without.
TEST_F(MagazinePromoTest, TheLinkDecidesTheButtonAndTheScrollHeight)
{
    auto page = show();
    auto promo = std::make_shared<PromoObject>(edition(""));
    page->configureViewsWithInfo(promo);
    driver.runUntilIdle();
    EXPECT_FALSE(page->downloadAppButton->isHidden());
    EXPECT_EQ(page->downloadAppButton->titleLabel()->text(), "Get the magazine app");
    EXPECT_EQ(page->downloadAppURL(), "https://apps.example.org/kvadra");
    const ui::Rect web = page->descriptionWebView->frame();
    const ui::Rect button = page->downloadAppButton->frame();
    EXPECT_DOUBLE_EQ(web.size.height, page->descriptionWebView->contentHeight());
    EXPECT_DOUBLE_EQ(button.origin.y, web.origin.y + web.size.height + 10);
    EXPECT_DOUBLE_EQ(page->scrollView->contentSize().height, button.origin.y + button.size.height + 10);

    // A null link (and a missing language) on the next record.
    auto bare = std::make_shared<PromoObject>(edition(""));
    bare->setStaticLinkURLString(Value());
    // The page runs in English here, and the text exists in Norwegian only. The label is expected
    // to be empty instead of falling back to the other language or keeping the previous record's
    // text.
    bare->setEditionTexts(Dictionary{{"no", "Bare norsk"}});
    page->configureViewsWithInfo(bare);
    driver.runUntilIdle();
    EXPECT_TRUE(page->downloadAppButton->isHidden());
    EXPECT_EQ(page->downloadAppURL(), "");
    EXPECT_EQ(page->editionLabel->text(), "");
    EXPECT_DOUBLE_EQ(page->scrollView->contentSize().height, page->downloadAppButton->frame().origin.y);

    // The phone page makes its scroll size again when it is about to appear.
    page->scrollView->setContentSize({320, 1});
    // The height was just set to 1, a value the layout would not give, so the check below passes
    // only if this call works the size out again.
    page->viewWillAppear(false);
    EXPECT_DOUBLE_EQ(page->scrollView->contentSize().height, page->downloadAppButton->frame().origin.y);
}

// The scheme of the link decides: http and https leave the app and are logged, anything else does
// neither. An empty and a null link are refused in the same way.
TEST_F(MagazinePromoTest, TheDownloadButtonOpensOnlyWebAddresses)
{
    auto page = show();
    struct Case {
        Value link;
        bool opens;
    } cases[] = {
        {"https://apps.example.org/kvadra", true}, {"http://apps.example.org/kvadra", true},
        {"javascript:alert(1)", false},            {"tel:12345678", false},
        {"file:///etc/passwd", false},             {"", false},
        {Value(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.stringValue("(null)"));
        auto promo = std::make_shared<PromoObject>(edition(""));
        promo->setStaticLinkURLString(c.link);
        page->configureViewsWithInfo(promo);
        // The list of opened addresses belongs to the shared application and grows from row to
        // row, so each row compares with the length before its own call.
        const auto before = ui::Application::shared().openedURLs().size();
        const auto logged = events().size();
        // Called directly instead of by a tap, since the button is hidden for a null link and the
        // method has to refuse such a link by itself.
        page->downloadApp();
        const auto& opened = ui::Application::shared().openedURLs();
        ASSERT_EQ(opened.size(), before + (c.opens ? 1 : 0));
        if (c.opens) {
            EXPECT_EQ(opened.back(), c.link.stringValue());
            // The search starts at the length noted before the call. Without that offset the
            // second row would be satisfied by the event of the first.
            EXPECT_NE(events().find("KVADRA_DOWNLOAD", logged), std::string::npos);
        } else {
            EXPECT_EQ(events().size(), logged) << "nothing logged";
        }
    }
}

TEST_F(MagazinePromoTest, TheDescriptionRunsNothingLoadsNothingAndItsWebLinksOpenInTheBrowser)
{
    auto page = show();
    const std::string here = standin.url();
    // The configured picture hosts name the stand-in of the process's first test.
    page->descriptionWebView->setImageHosts({here});
    auto promo = std::make_shared<PromoObject>(edition(""));
    promo->setEditionStaticTexts(Dictionary{
        {"en", "Read <a href=\"https://kvadra.example.org/story\">the story</a>"
               "<script>document.write('SCRIPTED')</script>"
               "<iframe src=\"" + here + "/web/magazine-en.html\"></iframe>"
               "<img src=\"http://elsewhere.invalid/tracker.png\">"
               "<img src=\"" + here + standin::PictureService::SmallPngPath + "\">"
               " or <a href=\"javascript:alert(1)\">this</a> or <a href=\"mailto:desk@example.org\">that</a>."}});
    page->configureViewsWithInfo(promo);
    foundation::RunLoop::main().runUntil([&] { return !page->descriptionWebView->isLoading(); }, 10);

    const std::string text = page->descriptionWebView->pageText();
    EXPECT_NE(text.find("the story"), std::string::npos);
    EXPECT_EQ(text.find("SCRIPTED"), std::string::npos);
    EXPECT_EQ(requestsFor("/web/magazine-en.html"), 0u) << "no frame";
    EXPECT_EQ(requestsFor(standin::PictureService::SmallPngPath), 1u) << "pictures of the configured hosts only";

    // Only the web link leaves the app; the others open nothing (when the page keeps them at all).
    auto links = page->descriptionWebView->linkURLs();
    // Without this check an empty list would skip the loop below and no link would have been
    // tried.
    ASSERT_FALSE(links.empty());
    const auto before = ui::Application::shared().openedURLs().size();
    for (std::size_t i = 0; i < links.size(); ++i)
        page->descriptionWebView->activateLink(i);
    const auto& opened = ui::Application::shared().openedURLs();
    // Compares just the addresses added since the count above, so neither a second opening of the
    // web link nor one of the other links goes unnoticed.
    EXPECT_EQ(std::vector<std::string>(opened.begin() + before, opened.end()),
              std::vector<std::string>{"https://kvadra.example.org/story"});
    EXPECT_NE(page->descriptionWebView->pageText().find("the story"), std::string::npos) << "the page stays";

    // A load of any address in the page itself is refused.
    EXPECT_FALSE(page->shouldStartLoadWithRequest(*page->descriptionWebView,
                                                  foundation::URLRequest(here + "/web/magazine-en.html"),
                                                  web::NavigationType::Other));
}

// Runs four covers through one page, then opens a second page on the first cover's address, which
// is in the cache by then. The rows use different paths, so none is answered from the cache by
// accident.
TEST_F(MagazinePromoTest, TheCoverComesFromTheCacheOrTheNetworkAndABadOneStaysEmpty)
{
    auto page = show();
    struct Case {
        const char* name;
        std::string path;
        bool shown;
    } cases[] = {
        {"picture", standin::DawnpassService::PhoneCoverPath, true},
        {"missing", standin::PictureService::MissingPath, false},
        {"not a picture", standin::PictureService::PagePath, false},
        {"100000 x 100000", standin::PictureService::HugePngPath, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string address = standin.url(c.path);
        page->configureViewsWithInfo(std::make_shared<PromoObject>(edition(address)));
        // Checked before the run loop turns, so no reply can have been handled yet.
        EXPECT_TRUE(page->loadingIndicator->isAnimating());
        ASSERT_TRUE(coverSettled(*page));
        // The page is reused, so an empty view in the row "missing" also shows that the cover of
        // the row before it was taken away.
        EXPECT_EQ(page->coverImageView->image() != nullptr, c.shown);
        auto cached = StorageManager::sharedStorageManager().getCachedImageWithURLString(address);
        EXPECT_EQ(cached != nullptr, c.shown) << "a bad picture is not cached";
        if (c.shown) {
            EXPECT_EQ(cached->pixelWidth(), 300);
        }
    }

    // Cached: shown at once, the spinner stopped, nothing asked.
    const std::string address = standin.url(standin::DawnpassService::PhoneCoverPath);
    const auto asked = requestsFor(standin::DawnpassService::PhoneCoverPath);
    // A fresh page, so the picture seen below cannot be one left over from the rows above.
    auto other = show();
    other->configureViewsWithInfo(std::make_shared<PromoObject>(edition(address)));
    EXPECT_TRUE(other->coverImageView->image());
    EXPECT_FALSE(other->loadingIndicator->isAnimating());
    EXPECT_FALSE(other->imageOperation());
    // Gives a request that should not exist the chance to go out before the count is compared.
    driver.runUntilIdle();
    EXPECT_EQ(requestsFor(standin::DawnpassService::PhoneCoverPath), asked);
}

// Covers two moments at which an old cover could still arrive: while its download is running, and
// after the download, while its bytes are being decoded.
TEST_F(MagazinePromoTest, ANewRecordDropsTheCoverOfTheOneItReplaced)
{
    auto page = show();
    // The first cover is slow: the second record's comes first, the first's never shows.
    standin.server().faults().set(standin::DawnpassService::TabletCoverPath, {.delayMs = 800});
    const std::string slow = standin.url(standin::DawnpassService::TabletCoverPath);
    const std::string quick = standin.url(standin::DawnpassService::PhoneCoverPath);
    page->configureViewsWithInfo(std::make_shared<PromoObject>(edition(slow)));
    // Keeps the operation alive, so that its cancelled state can still be read after the page has
    // moved on to the second record.
    auto first = page->imageOperation();
    ASSERT_TRUE(first);
    page->configureViewsWithInfo(std::make_shared<PromoObject>(edition(quick)));
    EXPECT_TRUE(first->isCancelled());
    ASSERT_TRUE(coverSettled(*page));
    ASSERT_TRUE(standin.waitForAnswers(standin::DawnpassService::TabletCoverPath));
    ASSERT_TRUE(page->coverImageView->image());
    EXPECT_EQ(page->coverImageView->image()->pixelWidth(), 300) << "the second record's cover";

    // A cover decoded while its record is replaced by one whose cover is cached is dropped.
    page->configureViewsWithInfo(std::make_shared<PromoObject>(edition(standin.url("/pictures/small.png"))));
    auto decoding = page->imageOperation();
    ASSERT_TRUE(decoding);
    const std::string png = standin::PictureService::smallPng();
    // Hands the page the finished bytes as if the download had just ended, which starts the
    // decoding without depending on the network's timing.
    page->operation(decoding.get(), foundation::Bytes(png.begin(), png.end()));
    // This cover was cached in the first half of the test, so it is shown during the call, while
    // the other picture's decoding may still be under way.
    page->configureViewsWithInfo(std::make_shared<PromoObject>(edition(quick)));
    auto shown = page->coverImageView->image();
    ASSERT_TRUE(shown);
    // The order matters: first the background decoding has to end, then the run loop delivers what
    // it queued for the main thread. The other way round the stale picture might not have been
    // handed over when the check is made.
    foundation::OperationQueue::globalHighPriority().waitUntilAllOperationsAreFinished();
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(page->coverImageView->image(), shown);
}

namespace {

class MagazinePromoPictureTest : public MagazinePromoTest {
protected:
    static void expectPicture(ui::Window& window, const std::string& name)
    {
        // Carries out any layout still pending, so the picture is not taken with old frames.
        window.layoutIfNeeded();
        EXPECT_TRUE(testsupport::matchesReference(window, testsupport::referencePicture("shopping", name)));
    }
};

} // namespace

// Shows the same record on both devices, each with its own page class and cover. The idiom is set
// before the harness and the page are built, and the record is stored before the page loads, so
// the page finds it by itself.
TEST_F(MagazinePromoPictureTest, PhoneAndTabletPages)
{
    struct Case {
        const char* name;
        ui::UserInterfaceIdiom idiom;
        testsupport::Device device;
        const char* cover;
    } cases[] = {
        {"magazine_phone", ui::UserInterfaceIdiom::Phone, testsupport::Device::Phone,
         standin::DawnpassService::PhoneCoverPath},
        {"magazine_tablet", ui::UserInterfaceIdiom::Pad, testsupport::Device::Tablet,
         standin::DawnpassService::TabletCoverPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Screen::main().setIdiom(c.idiom);
        testsupport::ScreenHarness harness(c.device);
        store(edition(standin.url(c.cover)));
        std::shared_ptr<BaseMagazinePromoViewController> page;
        if (c.idiom == ui::UserInterfaceIdiom::Pad)
            page = std::make_shared<iPadMagazinePromoViewController>();
        else
            page = std::make_shared<iPhoneMagazinePromoViewController>();
        harness.show(page);
        // The picture may be taken only after the cover has arrived; before that it would show the
        // spinner and an empty cover.
        ASSERT_TRUE(coverSettled(*page));
        expectPicture(*harness.window, c.name);
    }
}
