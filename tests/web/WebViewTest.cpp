#include "platform/foundation/Bundle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLError.h"
#include "platform/web/WebView.h"
#include "standin/WebPagesService.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using standin::WebPagesService;

// Writes the delegate callbacks down in the order they arrive, so a test can compare whole
// sequences such as start, finish. Setting refuse makes it turn down the loads it is asked about.
struct Recorder : web::WebViewDelegate {
    std::vector<std::string> events;
    std::vector<long> failures;
    bool refuse = false;

    // The entry is pushed before the answer is given, so a refused load still leaves its "link "
    // or "ask " line behind.
    bool shouldStartLoadWithRequest(web::WebView&, const foundation::URLRequest& request, web::NavigationType type) override
    {
        events.push_back(std::string(type == web::NavigationType::LinkClicked ? "link " : "ask ") + request.url());
        return !refuse;
    }
    void webViewDidStartLoad(web::WebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(web::WebView&) override { events.push_back("finish"); }
    void didFailLoadWithError(web::WebView&, const foundation::Error& error) override
    {
        events.push_back("fail");
        failures.push_back(error.code);
    }
};

class WebViewTest : public ::testing::Test {
protected:
    WebViewTest()
    {
        view->setDelegate(&delegate);
    }
    // The delegate member is declared after the view and is therefore destroyed before it.
    // Clearing the pointer here keeps the view from holding a dead recorder in between.
    ~WebViewTest() override { view->setDelegate(nullptr); }

    // Loads the stand-in page and waits for its end, finished or failed.
    void load(const std::string& path)
    {
        view->loadRequest(foundation::URLRequest(standin.url(path)));
        waitForEnd();
    }
    // Relies on isLoading() turning true inside the call that starts a load. If nothing is loading
    // the condition holds at once, so call this after the load has been started. The ASSERT leaves
    // only this helper, and the calling test carries on.
    void waitForEnd()
    {
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !view->isLoading(); }));
        // Lets work still queued behind the end of the load run, so that the checks that follow
        // see a settled view.
        foundation::RunLoop::main().runUntilIdle();
    }

    testsupport::StandinFixture standin;
    std::shared_ptr<web::WebView> view = std::make_shared<web::WebView>(ui::Rect{0, 0, 320, 480});
    Recorder delegate;
};

TEST_F(WebViewTest, ScriptsStylesFramesAndFormsNeverShowTheirText)
{
    load(WebPagesService::ActivePath);
    EXPECT_EQ(view->pageText(), "Only this paragraph shows.");
    // The page's refresh and frame are never followed.
    foundation::RunLoop::main().runUntilIdle();
    // An empty log for both paths shows that the addresses were not even requested, which the page
    // text alone could not prove.
    EXPECT_TRUE(standin.server().requestLog().forPath(WebPagesService::SecondPath).empty());
    EXPECT_TRUE(standin.server().requestLog().forPath(WebPagesService::FirstPath).empty());
}

TEST_F(WebViewTest, PicturesComeOnlyFromTheListedHosts)
{
    load(WebPagesService::PicturesPath);
    // The end of the page load does not mean its pictures have been requested. Waiting for the
    // listed host's picture first gives the check below its meaning, since an empty log would
    // prove nothing before picture loading had begun.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil(
        [&] { return !standin.server().requestLog().forPath(WebPagesService::OnListPicturePath).empty(); }));
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(standin.server().requestLog().forPath(WebPagesService::OffListPicturePath).empty());
}

TEST_F(WebViewTest, FailuresAndRefusalsKeepThePageAndSendNoCredential)
{
    struct Case {
        const char* path;
        std::optional<foundation::URLErrorCode> failure; // nullopt: the reply is shown
        const char* shown;
    } cases[] = {
        {WebPagesService::OversizePath, foundation::URLErrorCode::ResponseTooLarge, ""},
        {WebPagesService::ToFilePath, foundation::URLErrorCode::UnsupportedURL, ""},
        {WebPagesService::PrivatePath, std::nullopt, "Login required\nThis page is for staff."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new view for each case, so the expected empty text cannot be hidden by a page left
        // over from the case before.
        auto fresh = std::make_shared<web::WebView>(ui::Rect{0, 0, 320, 480});
        Recorder recorder;
        fresh->setDelegate(&recorder);
        foundation::URLRequest request(standin.url(c.path));
        // Whatever the caller attaches, a page never carries a login.
        request.setCredential(foundation::URLCredential("staff", "secret", "127.0.0.1", standin.server().port()));
        // The login is offered in both ways a caller has, as a credential object and as a
        // ready-made header. The loop over the log then expects neither to have put an
        // Authorization header on the wire.
        request.setHeader("Authorization", standin::Server::basicAuthorization("staff", "secret"));
        fresh->loadRequest(request);
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !fresh->isLoading(); }));
        if (c.failure) {
            // Must be an ASSERT, because the next line reads element 0.
            ASSERT_EQ(recorder.failures.size(), 1u);
            EXPECT_EQ(recorder.failures[0], long(*c.failure));
        } else {
            EXPECT_EQ(recorder.events.back(), "finish");
        }
        EXPECT_EQ(fresh->pageText(), c.shown);
        for (const auto& sent : standin.server().requestLog().forPath(c.path))
            EXPECT_FALSE(sent.header("Authorization"));
        // The recorder is declared after the view and dies first at the end of the loop body, so
        // it is detached here.
        fresh->setDelegate(nullptr);
    }
}

// Four of the five rows expect the same text although the pages declare their charset differently
// or not at all, so each page must be decoded by its own rule to reach it.
TEST_F(WebViewTest, APageIsReadInTheCharsetItsReplyOrItsMetaElementNames)
{
    const struct Case {
        const char* path;
        const char* shown;
    } cases[] = {
        {WebPagesService::LatinByReplyPath, WebPagesService::CharsetText},
        {WebPagesService::LatinByMetaPath, WebPagesService::CharsetText},
        {WebPagesService::LatinByHttpEquivPath, WebPagesService::CharsetText},
        {WebPagesService::WindowsByReplyPath, WebPagesService::WindowsText},
        {WebPagesService::UndeclaredUtf8Path, WebPagesService::CharsetText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        load(c.path);
        EXPECT_EQ(view->pageText(), c.shown);
    }
}

TEST_F(WebViewTest, OnlyHttpAndHttpsAreRequested)
{
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x", "no-scheme"}) {
        delegate.events.clear();
        delegate.failures.clear();
        // The run loop is not run after this call: the refusal has to be reported before
        // loadRequest returns. Clearing the recorder on each turn lets the check demand exactly
        // one failure per address.
        view->loadRequest(foundation::URLRequest(address));
        EXPECT_FALSE(view->isLoading()) << address;
        EXPECT_EQ(delegate.failures, std::vector<long>{long(foundation::URLErrorCode::UnsupportedURL)}) << address;
    }
    // None of the four addresses may have become a history step or replaced the empty page.
    EXPECT_FALSE(view->canGoBack());
    EXPECT_EQ(view->pageText(), "");
}

TEST_F(WebViewTest, LinksAskTheDelegateAndHistoryMovesBothWays)
{
    load(WebPagesService::FirstPath);
    EXPECT_FALSE(view->canGoBack());
    ASSERT_EQ(view->linkURLs(), std::vector<std::string>{standin.url(WebPagesService::SecondPath)});

    delegate.refuse = true;
    // The delegate is asked before anything starts. With the refusal, the "link " entry stays the
    // last event, so neither a start nor a failure follows it.
    view->activateLink(0);
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(delegate.events.back(), "link " + standin.url(WebPagesService::SecondPath));
    delegate.refuse = false;

    // The same link is now allowed. The history becomes first, second, with the view on the second
    // entry: back is possible and forward is not.
    view->activateLink(0);
    waitForEnd();
    EXPECT_EQ(view->pageText(), "Second page\nBack to the first page.");
    EXPECT_TRUE(view->canGoBack());
    EXPECT_FALSE(view->canGoForward());

    view->goBack();
    waitForEnd();
    EXPECT_EQ(view->currentURL(), standin.url(WebPagesService::FirstPath));
    EXPECT_FALSE(view->canGoBack());
    EXPECT_TRUE(view->canGoForward());

    view->goForward();
    waitForEnd();
    EXPECT_EQ(view->currentURL(), standin.url(WebPagesService::SecondPath));

    // A new link from the middle of the history drops what lay ahead.
    view->goBack();
    waitForEnd();
    // Going back left the view on the first of two entries. This load replaces the second one,
    // giving first, long, so there is again nothing ahead.
    view->loadRequest(foundation::URLRequest(standin.url(WebPagesService::LongPath)));
    waitForEnd();
    EXPECT_TRUE(view->canGoBack());
    EXPECT_FALSE(view->canGoForward());

    view->reload();
    waitForEnd();
    // One request comes from the load and one from the reload, so reloading must ask the server
    // again. It adds no history step.
    EXPECT_EQ(standin.server().requestLog().forPath(WebPagesService::LongPath).size(), 2u);
    EXPECT_TRUE(view->canGoBack());
}

TEST_F(WebViewTest, ANewerLoadCancelsTheRunningOneWithMinus999)
{
    // The delay keeps the first load running long enough for the second to overtake it.
    standin.server().faults().set(WebPagesService::LongPath, {.delayMs = 2000});
    view->loadRequest(foundation::URLRequest(standin.url(WebPagesService::LongPath)));
    EXPECT_TRUE(view->isLoading());
    view->loadRequest(foundation::URLRequest(standin.url(WebPagesService::FirstPath)));
    // Checked without running the loop: the cancellation is reported from within the second
    // loadRequest.
    EXPECT_EQ(delegate.failures, std::vector<long>{web::WebViewCancelledErrorCode});
    waitForEnd();
    EXPECT_EQ(delegate.events.back(), "finish");
    EXPECT_EQ(view->pageText(), "First page\nGo to the second page.");
    EXPECT_FALSE(view->canGoBack()); // the cancelled page never entered the history
    EXPECT_EQ(delegate.failures.size(), 1u);
}

TEST_F(WebViewTest, AnHTMLStringShowsAtOnceAndTheSameStringIsNoNewStep)
{
    view->loadHTMLString("<h1>Title</h1><p>Body <a href=\"/web/first.html\">link</a></p>", standin.url("/"));
    // Both callbacks arrive during the call, and there is no "ask " entry because the delegate is
    // not consulted for a string load.
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"start", "finish"}));
    EXPECT_EQ(view->pageText(), "Title\nBody link");
    // The relative href "/web/first.html" is resolved against the base address passed with the
    // string.
    EXPECT_EQ(view->linkURLs(), std::vector<std::string>{standin.url(WebPagesService::FirstPath)});
    view->loadHTMLString("<h1>Title</h1><p>Body <a href=\"/web/first.html\">link</a></p>", standin.url("/"));
    EXPECT_FALSE(view->canGoBack());
    // The content size is read only after a layout pass has been forced.
    view->layoutIfNeeded();
    EXPECT_GT(view->scrollView().contentSize().height, 30);
}

TEST(StringTableAddressTest, StandinPlaceholderIsExpandedOnReading)
{
    // The value ends in a slash and the placeholder is followed by one, yet the expected address
    // has a single slash, so expansion must drop the trailing one.
    setenv("QXA_STANDIN_URL", "http://127.0.0.1:9999/", 1);
    EXPECT_EQ(foundation::Bundle::expandingPlaceholders("$(STANDIN_URL)/web/a.html"), "http://127.0.0.1:9999/web/a.html");
    EXPECT_EQ(foundation::Bundle::expandingPlaceholders("https://x.example/a"), "https://x.example/a");
    // The string table goes through the same expansion when it is read, so the variable has to be
    // set before this call.
    EXPECT_EQ(foundation::localizedString("message.parking.url"), "http://127.0.0.1:9999/web/parking.html");
    unsetenv("QXA_STANDIN_URL");
}

} // namespace
