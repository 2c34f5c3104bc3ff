/*
 * Checks what WebView shows and reports for HTML given to it as a string: its height, its pixels,
 * its layout over time, its requests and its delegate calls. A page without pictures finishes
 * inside the load call itself, whereas one with pictures finishes only as the main run loop turns,
 * so those tests wait on the loop before they look. LinkToBrowser logs the delegate calls as
 * strings, and comparing the log checks their order. The tests with pictures use a local server
 * whose request log shows what the view did and did not fetch.
 */
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "standin/PictureService.h"
#include "standin/WebPagesService.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>

namespace {

using standin::PictureService;
using standin::WebPagesService;

// The place details page as the map's details screen builds it.
std::string detailsPage(std::string_view name, std::string_view description)
{
    return std::string("<!DOCTYPE html><html><head>"
                       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-16\">"
                       "<style type=\"text/css\">body { margin: 0 !important; } "
                       "p { font-family: \"Arial\" !important; font-size: 15.5px !important; color: #373737 !important; "
                       "margin: 0px 16px 20px 16px !important; } "
                       "p.title { font-family: \"Arial-BoldMT\" !important; font-size: 17.5px !important; "
                       "color: #373737 !important; margin: 16px 16px 10px 16px !important; }"
                       "</style></head><body><p class=\"title\">")
        + std::string(name) + "</p>" + std::string(description) + "</body></html>";
}

// The space at the end keeps repeated sentences apart, so that lines can break between them.
const std::string Sentence = "Fresh bread and coffee from six in the morning, by gate 12. ";

// As the screens do: a tapped http or https link opens in the browser, never in the view.
struct LinkToBrowser : web::WebViewDelegate {
    // The calls in order, as "link" or "ask" with the address, "start", "finish", or "fail" with
    // the error code.
    std::vector<std::string> events;
    // The height is noted during the finish call itself, as that is when a screen would read it to
    // size the view.
    std::vector<double> heightsAtFinish;

    bool shouldStartLoadWithRequest(web::WebView&, const foundation::URLRequest& request,
                                    web::NavigationType type) override
    {
        events.push_back((type == web::NavigationType::LinkClicked ? "link " : "ask ") + request.url());
        // Only a tapped link is kept from loading; any other request goes ahead in the view.
        if (type != web::NavigationType::LinkClicked)
            return true;
        // Only web addresses are passed on to the browser. A link of another kind is dropped, as
        // the return value below refuses it too.
        if (web::WebView::isWebAddress(request.url()))
            ui::Application::shared().openURL(request.url());
        return false;
    }
    void webViewDidStartLoad(web::WebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(web::WebView& view) override
    {
        events.push_back("finish");
        heightsAtFinish.push_back(view.contentHeight());
        // The scroll view must already have the new size when the delegate hears of the finish,
        // not just after the next layout.
        EXPECT_EQ(view.scrollView().contentSize().height, view.contentHeight());
    }
    void didFailLoadWithError(web::WebView&, const foundation::Error& error) override
    {
        events.push_back("fail " + std::to_string(error.code));
    }
};

// Loads a page at the given width and returns the height at its finish. The loop is never turned
// here, so the check on the events also shows that such a page finishes within the load call.
double finishedHeight(const std::string& html, double width)
{
    auto view = std::make_shared<web::WebView>(ui::Rect{0, 0, width, 400});
    LinkToBrowser delegate;
    view->setDelegate(&delegate);
    view->loadHTMLString(html, "");
    // The delegate is declared after the view and so is destroyed first; clearing it keeps the
    // view from pointing at it.
    view->setDelegate(nullptr);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"start", "finish"}));
    // With no finish the check above has already failed, and 0 avoids reading the back of an empty
    // list.
    return delegate.heightsAtFinish.empty() ? 0 : delegate.heightsAtFinish.back();
}

TEST(WebViewContent, TheHeightAtFinishHoldsTheTextAtTheViewsWidth)
{
    const double oneLine = finishedHeight(detailsPage("Kafé", "<p>Open daily.</p>"), 320);
    const double lines = ui::Font::fontWithName("Arial-BoldMT", 17.5).lineHeight()
        + ui::Font::fontWithName("Arial", 15.5).lineHeight();
    // 16 above the title, 10 between title and paragraph where their margins collapse, 20 below
    // the paragraph, and one line of each font. The tolerance of 2 leaves room for rounding of the
    // lines.
    EXPECT_NEAR(oneLine, 16 + 10 + 20 + lines, 2);

    std::string longText;
    for (int i = 0; i < 8; ++i)
        longText += Sentence;
    const double longAt320 = finishedHeight(detailsPage("Kafé", "<p>" + longText + "</p>"), 320);
    const double longAt200 = finishedHeight(detailsPage("Kafé", "<p>" + longText + "</p>"), 200);
    // The side margins leave 288 points for text at a width of 320 and 168 at 200, so the same
    // text needs several more lines in the narrower view. The margin of three lines makes a chance
    // pass from rounding impossible.
    EXPECT_GT(longAt320, oneLine + 3 * ui::Font::fontWithName("Arial", 15.5).lineHeight());
    EXPECT_GT(longAt200, longAt320 + 3 * ui::Font::fontWithName("Arial", 15.5).lineHeight());

    // A view resized after the load measures again at its new width.
    auto view = std::make_shared<web::WebView>(ui::Rect{0, 0, 320, 400});
    view->loadHTMLString(detailsPage("Kafé", "<p>" + longText + "</p>"), "");
    view->setFrame({0, 0, 200, 400});
    // Compared exactly: a resized view must lay out just as one created at that width.
    EXPECT_EQ(view->contentHeight(), longAt200);
    // The zero size given is no limit on the width: the answer is the height at the view's present
    // width.
    EXPECT_EQ(view->sizeThatFits({0, 0}).height, longAt200);
}

// The rectangle (in points) of every pixel that is not white, and the darkest pixel's grey.
struct Ink {
    // Starts inside out, so the first pixel found sets all four edges. A picture that is white
    // throughout keeps left greater than right.
    double left = 1e9, top = 1e9, right = -1, bottom = -1;
    int darkest = 255;
};

Ink inkOf(const ui::Image& picture)
{
    cairo_surface_t* surface = picture.surface();
    // Pending drawing has to reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const double scale = picture.scale();
    Ink ink;
    for (int y = 0; y < picture.pixelHeight(); ++y)
        for (int x = 0; x < picture.pixelWidth(); ++x) {
            // Rows are a stride apart, which may be more than the width times 4, and a pixel is
            // one 32-bit value with red, green and blue in its lower three bytes.
            const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
            const int red = int((pixel >> 16) & 0xff), green = int((pixel >> 8) & 0xff), blue = int(pixel & 0xff);
            if (red == 255 && green == 255 && blue == 255)
                continue;
            ink.left = std::min(ink.left, x / scale);
            // The far edges take x + 1 and y + 1, since a pixel covers an area: at scale 2, pixel
            // 31 reaches from 15.5 to 16 points.
            ink.right = std::max(ink.right, (x + 1) / scale);
            ink.top = std::min(ink.top, y / scale);
            ink.bottom = std::max(ink.bottom, (y + 1) / scale);
            // Takes the lowest single channel, which equals the grey as long as the text is grey.
            ink.darkest = std::min({ink.darkest, red, green, blue});
        }
    return ink;
}

TEST(WebViewContent, TheTemplateDrawsInItsColourWithinItsMargins)
{
    std::string longText;
    for (int i = 0; i < 6; ++i)
        longText += Sentence;
    auto view = std::make_shared<web::WebView>(ui::Rect{0, 0, 320, 100});
    view->loadHTMLString(detailsPage("Kafé Østre", "<p>" + longText + "</p>"), "");
    const double height = view->contentHeight();
    // The view is made as tall as its page, so that the picture holds all of it and the bottom
    // margin can be measured.
    view->setFrame({0, 0, 320, std::ceil(height)}); // whole pixels: no half-covered edge row
    view->layoutIfNeeded();
    const Ink ink = inkOf(*ui::Renderer::render(*view));
    EXPECT_GE(ink.left, 16);
    EXPECT_LE(ink.right, 320 - 16);
    // Lines break between words and end unevenly, but with this much text at least one should come
    // within 60 points of the margin. Without this check, text laid out far too narrow would pass.
    EXPECT_GT(ink.right, 320 - 16 - 60) << "the text fills its lines";
    EXPECT_GE(ink.top, 16);
    // The glyphs start a little below the top of their line, so the first ink lies somewhat under
    // the margin of 16, but by less than 8.
    EXPECT_LT(ink.top, 16 + 8);
    EXPECT_LE(ink.bottom, height - 20);
    // 0x37 is 55. Only pixels fully covered by a glyph reach that value, and edge pixels are
    // lighter, so the darkest one shows the text's colour.
    EXPECT_NEAR(ink.darkest, 0x37, 6) << "text in #373737, not the view's black";
}

// A long page shows its first screen at once and lays out the rest on idle turns: the loop is busy
// until it has, the content height then is the whole page's (the estimate was close), nothing in
// view moves meanwhile, even scrolled down among blocks still estimated, and a place laid out as
// it scrolls into view looks as it does on a page laid out whole.
TEST(WebViewContent, ALongPageShowsItsFirstScreenAndLaysOutTheRestOnIdleTurns)
{
    struct Page {
        // Must stay ahead of the view, which is created from it; members are initialised in the
        // order they are declared.
        std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
        std::shared_ptr<web::WebView> view = window->addSubview(std::make_shared<web::WebView>(ui::Rect{0, 0, 320, 568}));
        explicit Page(double scrolledTo = 0)
        {
            view->setImageHosts({});
            window->makeKeyAndVisible();
            view->loadHTMLString(WebPagesService::longPage(), "http://127.0.0.1/web/long.html");
            // The first layout gives the scroll view its estimated content size, and the offset is
            // set against that. The second one lays out the blocks that the new offset brings into
            // view.
            window->layoutIfNeeded();
            view->scrollView().setContentOffset({0, scrolledTo});
            window->layoutIfNeeded();
        }
        // The encoded bytes are compared, so a single changed pixel makes two pictures differ.
        foundation::Bytes picture() const { return ui::Renderer::render(*window)->pngData(); }
    };
    auto& loop = foundation::RunLoop::main();

    Page top;
    // Nothing has turned the loop so far, so only the first screen can have been laid out.
    EXPECT_FALSE(top.view->isLayoutSettled());
    EXPECT_FALSE(loop.isIdle());
    // The estimate and the first picture have to be taken before the loop runs, as running it
    // replaces both.
    const double estimated = top.view->scrollView().contentSize().height;
    const foundation::Bytes firstScreen = top.picture();
    loop.runUntilIdle();
    top.window->layoutIfNeeded();
    ASSERT_TRUE(top.view->isLayoutSettled());
    // Read before contentHeight() is called, since that call can itself lay out what is left; the
    // idle turns alone must have brought the scroll view to the full size.
    const double whole = top.view->scrollView().contentSize().height;
    EXPECT_EQ(whole, top.view->contentHeight());
    EXPECT_NEAR(estimated, whole, whole * 0.1);
    EXPECT_TRUE(top.picture() == firstScreen) << "the first screen changed as the rest was laid out";

    // A whole number of points keeps the scrolled text from being drawn between pixels.
    const double middle = std::round(whole / 2);
    Page scrolled(middle);
    EXPECT_FALSE(scrolled.view->isLayoutSettled());
    // Taken while the blocks above are still estimates. As their real heights come in, the offset
    // has to shift along with them, or the text in view would jump.
    const foundation::Bytes inView = scrolled.picture();
    loop.runUntilIdle();
    scrolled.window->layoutIfNeeded();
    ASSERT_TRUE(scrolled.view->isLayoutSettled());
    EXPECT_TRUE(scrolled.picture() == inView) << "the text in view moved as the blocks above it were laid out";

    Page laidWhole;
    // Called for its effect, not its value: asking for the height lays out the whole page at once.
    laidWhole.view->contentHeight();
    // The offset is read from the settled page and not taken from middle, as it may have been
    // corrected while the blocks above were laid out.
    laidWhole.view->scrollView().setContentOffset(scrolled.view->scrollView().contentOffset());
    laidWhole.window->layoutIfNeeded();
    EXPECT_TRUE(laidWhole.picture() == inView) << "blocks laid out as they came into view differ from the page laid out whole";
}

class WebViewHostileContent : public ::testing::Test {
protected:
    // Declared first, so that the server is running before the view needs its address and stops
    // only after the views are gone.
    testsupport::StandinFixture standin;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    ui::TestDriver driver{window};
    LinkToBrowser delegate;
    std::shared_ptr<web::WebView> view;

    WebViewHostileContent()
    {
        view = window->addSubview(std::make_shared<web::WebView>(ui::Rect{0, 0, 320, 568}));
        // The stand-in's own address, as the configuration lists it (read once a process, so
        // named here for this fixture's port).
        view->setImageHosts({standin.url()});
        view->setDelegate(&delegate);
        window->makeKeyAndVisible();
    }
    // The window still holds the view when the delegate, declared after it, is destroyed, so the
    // link has to be cut here.
    ~WebViewHostileContent() override { view->setDelegate(nullptr); }

    void loadAndSettle(const std::string& html)
    {
        view->loadHTMLString(html, "");
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on to its own checks.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !view->isLoading(); }));
        driver.runUntilIdle();
    }
};

TEST_F(WebViewHostileContent, ADescriptionRunsAndLoadsNothingButItsAllowedPictureAndReportsItsLink)
{
    const std::string here = standin.url();
    // The same server under another host name. A picture fetched from there would still appear in
    // the request log, so an empty log proves that the view never asked.
    const std::string foreign = "http://localhost:" + std::to_string(standin.server().port());
    const std::string hidden = WebPagesService::HiddenMarker;
    // Each way of loading something uses a path of its own where it can, so a stray request tells
    // which element caused it. The marker text sits where only a running script or an unsupported
    // frame would show it.
    const std::string description =
        "<script src=\"" + here + WebPagesService::LongPath + "\"></script>"
        "<script>document.write('" + hidden + "'); location = '" + here + WebPagesService::LongPath + "';</script>"
        "<style>@import url(" + here + WebPagesService::TrainPath + "); p { background: url(" + here
        + WebPagesService::AgencyPath + ") }</style>"
        "<link rel=\"stylesheet\" href=\"" + here + WebPagesService::ParkingPath + "\">"
        "<meta http-equiv=\"refresh\" content=\"0; url=" + here + WebPagesService::OperatorPath + "\">"
        "<iframe src=\"" + here + WebPagesService::SecondPath + "\">" + hidden + "</iframe>"
        "<object data=\"" + here + WebPagesService::WeatherProviderPath + "\">" + hidden + "</object>"
        "<embed src=\"" + here + WebPagesService::MagazineNoPath + "\">"
        "<form action=\"" + here + WebPagesService::MagazineEnPath + "\"><input type=\"image\" src=\"" + here
        + PictureService::SmallJpegPath + "\"></form>"
        "<p onclick=\"location='" + here + WebPagesService::LongPath + "'\">Fresh bread daily.</p>"
        "<img src=\"" + foreign + WebPagesService::OffListPicturePath + "\" onerror=\"location='" + here
        + WebPagesService::LongPath + "'\">"
        "<img src=\"" + here + WebPagesService::OnListPicturePath + "\" onload=\"location='" + here
        + WebPagesService::LongPath + "'\">"
        "<p><a href=\"javascript:location='" + here + WebPagesService::LongPath + "'\">Run a script</a></p>"
        "<p><a href=\"" + here + WebPagesService::FirstPath + "\">The shop's own site</a></p>";
    loadAndSettle(detailsPage("Kafé", description));

    EXPECT_EQ(view->pageText(), "Kafé\nFresh bread daily.\nRun a script\nThe shop's own site");
    // The javascript: link keeps its text on the page but is not counted as a link.
    EXPECT_EQ(view->linkURLs(), std::vector<std::string>{here + WebPagesService::FirstPath});
    // Exactly one request: the picture is fetched, and only once. It also shows that the log
    // works, which gives the empty entries below their meaning.
    EXPECT_EQ(standin.server().requestLog().forPath(WebPagesService::OnListPicturePath).size(), 1u);
    for (const char* path : {WebPagesService::LongPath, WebPagesService::TrainPath, WebPagesService::AgencyPath,
                             WebPagesService::ParkingPath, WebPagesService::OperatorPath, WebPagesService::SecondPath,
                             WebPagesService::WeatherProviderPath, WebPagesService::MagazineNoPath,
                             WebPagesService::MagazineEnPath, PictureService::SmallJpegPath,
                             WebPagesService::OffListPicturePath})
        EXPECT_TRUE(standin.server().requestLog().forPath(path).empty()) << path;

    // The finish came once the picture was in: the height holds it, and the last line is the link.
    ASSERT_EQ(delegate.heightsAtFinish.size(), 1u);
    const double height = delegate.heightsAtFinish[0];
    // The page fits the window without scrolling, so heights on the page can be used as window
    // points for the taps.
    EXPECT_LT(height, 568);
    const double line = ui::Font::fontWithName("Arial", 15.5).lineHeight();
    // Up from the bottom: the last paragraph's margin of 20, then half a line to reach the middle
    // of its text. An x of 60 is well past the left margin of 16.
    EXPECT_TRUE(driver.tap(ui::Point{60, height - 20 - line / 2}));
    EXPECT_EQ(delegate.events.back(), "link " + here + WebPagesService::FirstPath);
    ASSERT_FALSE(ui::Application::shared().openedURLs().empty());
    EXPECT_EQ(ui::Application::shared().openedURLs().back(), here + WebPagesService::FirstPath);
    // Gives a request the view might have made time to arrive before the log is checked.
    driver.runUntilIdle();
    EXPECT_TRUE(standin.server().requestLog().forPath(WebPagesService::FirstPath).empty());

    // The script's text is a paragraph like any other: a tap on it asks nothing.
    const std::size_t asked = delegate.events.size();
    // One paragraph higher: past the last line and the 20 between the two paragraphs, then half a
    // line more.
    EXPECT_TRUE(driver.tap(ui::Point{60, height - 20 - line - 20 - line / 2}));
    EXPECT_EQ(delegate.events.size(), asked);
}

TEST_F(WebViewHostileContent, TheLoadEndsWhenItsPicturesAreInOrHaveFailed)
{
    const std::string text = "<p>Above</p>";
    // The load helper returns nothing, so this wraps it to yield the height of the same page
    // without a picture, which the cases are measured against.
    const double withoutPicture = [&] {
        loadAndSettle(detailsPage("Kafé", text));
        return view->contentHeight();
    }();
    struct Case {
        const char* path;
        // Whether the answer at this path can be shown as a picture. If not, the load must still
        // finish, and without an error to the delegate.
        bool shows;
    } cases[] = {
        {WebPagesService::OnListPicturePath, true},
        {PictureService::MissingPath, false},
        {PictureService::PagePath, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        delegate.events.clear();
        delegate.heightsAtFinish.clear();
        view->loadHTMLString(detailsPage("Kafé", text + "<img src=\"" + standin.url(c.path) + "\">"), "");
        // Checked before the loop turns: the text is there at once, but the finish waits for the
        // picture.
        EXPECT_EQ(delegate.events, std::vector<std::string>{"start"});
        EXPECT_TRUE(view->isLoading());
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !view->isLoading(); }));
        EXPECT_EQ(delegate.events, (std::vector<std::string>{"start", "finish"}));
        ASSERT_EQ(delegate.heightsAtFinish.size(), 1u);
        // A picture that cannot be shown takes up no room, so the height must match exactly; one
        // that is shown must add to it.
        if (c.shows)
            EXPECT_GT(delegate.heightsAtFinish[0], withoutPicture);
        else
            EXPECT_EQ(delegate.heightsAtFinish[0], withoutPicture);
    }

    // A newer page calls off the wait: the old load fails as cancelled and never finishes, even
    // when its picture comes in afterwards.
    delegate.events.clear();
    // The second load follows without a turn of the loop in between, so the first is certain to be
    // waiting still.
    view->loadHTMLString(detailsPage("Slow", "<img src=\"" + standin.url(WebPagesService::OnListPicturePath) + "\">"), "");
    view->loadHTMLString(detailsPage("Kafé", text), "");
    // Waits for the queue to empty, not for the view, which has finished already. A late picture
    // from the first page then had its chance to cause a second finish.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil(
        [] { return foundation::OperationQueue::globalHighPriority().operationCount() == 0; }));
    driver.runUntilIdle();
    // The old load's failure comes before the new one's start, so a delegate never has two loads
    // open at once.
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"start", "fail -999", "start", "finish"}));
    EXPECT_EQ(view->pageText(), "Kafé\nAbove");
}

} // namespace
