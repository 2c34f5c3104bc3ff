/*
 * Loads pages from web addresses or HTML strings, keeps the history and shows the current page in
 * a scroll view. start() calls off the running load and either commits an HTML string at once or
 * opens a connection, whose didFinishLoading() commits the fetched page. commit() updates the
 * history and show() hands the page to the page view and asks for its pictures; the delegate hears
 * of the finish once those have ended. layoutPage() lays out what is in view and queues the rest
 * for idle turns. Delayed work holds a weak reference to `generation`, which tells it whether the
 * Impl still exists.
 */
#include "platform/web/WebView.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLConnection.h"
#include "platform/foundation/URLError.h"
#include "platform/ui/PictureDownload.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/web/WebPageView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <chrono>
#include <functional>

namespace web {

namespace {

// A long page is laid out beyond the screen in pieces this long, one an idle turn.
constexpr auto RefinementSlice = std::chrono::milliseconds(4);
// While the reader scrolls, blocks above the screen wait (laying them out would move the page
// under the finger); this long between looks.
constexpr double RefinementRetryDelay = 0.1;

// The page's scroll view: every layout pass (a scroll among them) lays out the blocks come into view.
class PageScrollView final : public ui::ScrollView {
public:
    PageScrollView(ui::Rect frame, std::function<void()> onLayout)
        : ScrollView(frame), m_onLayout(std::move(onLayout)) {}

    void layoutSubviews() override
    {
        ScrollView::layoutSubviews();
        m_onLayout();
    }

private:
    std::function<void()> m_onLayout;
};

// One step of the history, and also the load under way. Fetched pages keep only their address, so
// going back to one fetches it again, while an HTML string is parsed again from `html`.
struct Entry {
    std::string url; // the address asked for; for HTML strings, their base address
    std::string html;
    bool isHTMLString = false;
};

std::string lowercase(std::string_view text)
{
    std::string out(text);
    // std::tolower is undefined for negative values, which a plain char may hold for bytes outside
    // ASCII.
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "host[:port]" of an http(s) address, lower case; "" for anything else.
std::string hostOf(std::string_view url)
{
    // Text that is no web address comes back whole in lower case, so a host list may name bare
    // hosts: "Example.com" becomes "example.com".
    if (!WebView::isWebAddress(url))
        return lowercase(url);
    url.remove_prefix(url.find("//") + 2);
    url = url.substr(0, url.find_first_of("/?#"));
    if (auto at = url.rfind('@'); at != std::string_view::npos)
        url.remove_prefix(at + 1);
    return lowercase(url);
}

std::vector<std::string> configuredImageHosts()
{
    std::vector<std::string> hosts;
    const auto& list = foundation::Bundle::main().infoDictionary()["QXAConfiguration"]["WebImageHosts"];
    // A setting that is not a list leaves the hosts empty, and then no picture is loaded. Items
    // that are not strings are passed over.
    if (const auto* array = list.array()) {
        for (const auto& item : *array)
            if (const std::string* text = item.string())
                hosts.push_back(hostOf(*text));
    }
    return hosts;
}

foundation::Error cancelledError()
{
    return {foundation::URLErrorDomain, WebViewCancelledErrorCode, "The load was cancelled"};
}

} // namespace

bool WebView::isWebAddress(std::string_view url)
{
    const std::string head = lowercase(url.substr(0, 8));
    return head.starts_with("http://") || head.starts_with("https://");
}

// The state of one web view, with one load at a time: `connection`, the pending fields, `response`
// and `body` belong to that load. The history changes only in commit(), so a refused or failed
// load leaves the page shown and its place as they were.
struct WebView::Impl : foundation::URLConnectionDelegate {
    WebView& owner;
    std::shared_ptr<WebPageView> pageView = std::make_shared<WebPageView>();
    std::vector<Entry> history;
    std::size_t index = 0; // history[index] is shown when history is not empty
    std::unique_ptr<foundation::URLConnection> connection;
    Entry pending;
    NavigationType pendingType = NavigationType::Other;
    // Read only for back, forward and reload, where it names the entry to replace.
    std::size_t pendingIndex = 0;
    std::optional<foundation::URLResponse> response;
    foundation::Bytes body;
    // Empty until a picture first needs it, then filled from the configuration, unless
    // setImageHosts() has set it before.
    std::optional<std::vector<std::string>> imageHosts;
    // Bumped at each page shown: pictures of an earlier page are dropped when they arrive.
    std::shared_ptr<unsigned> generation = std::make_shared<unsigned>(0);
    // Pictures of the page shown still on their way; a load ends (the delegate hears it finish)
    // when the last is in or has failed, so the content height it reads holds them.
    std::size_t picturesPending = 0;
    // While this holds the view counts as loading, although the connection is gone.
    bool finishAwaitsPictures = false;
    bool refinementQueued = false;
    foundation::TimerRef refinementRetry;

    explicit Impl(WebView& view) : owner(view) {}

    ~Impl() override
    {
        // The connection reports to this object and the timer's callback points to it, so both are
        // stopped here. Idle turns and picture downloads check the token instead.
        if (connection)
            connection->cancel();
        if (refinementRetry)
            refinementRetry->invalidate();
    }

    // The blocks not laid out yet are laid out on idle turns, a slice at a time.
    void scheduleRefinement()
    {
        // Keeps at most one idle turn queued. While the retry timer runs nothing is queued either,
        // so the layout passes of a scroll do not bring the work back early.
        if (refinementQueued || pageView->isSettled() || (refinementRetry && refinementRetry->isValid()))
            return;
        refinementQueued = true;
        // `generation` is owned by this Impl, so a token that cannot be locked means `self` is
        // gone. Its number is not compared: the turn serves whichever page is shown when it runs.
        std::weak_ptr<unsigned> token = generation;
        Impl* self = this;
        foundation::RunLoop::main().postIdle([token, self] {
            if (token.lock())
                self->refine();
        });
    }

    void refine()
    {
        refinementQueued = false;
        ui::ScrollView& scroll = *owner.m_scrollView;
        const bool scrolling = scroll.isDragging() || scroll.isDecelerating();
        const ui::Point offset = scroll.contentOffset();
        // Taken before heights change. At offset 500 in a block with its top at 480 the anchor
        // holds 20; if the blocks above grow by 30, the top moves to 510 and the offset has to
        // become 530.
        const WebPageView::Anchor anchor = pageView->anchorAt(offset.y);
        const std::size_t laid = pageView->refine(offset.y, std::chrono::steady_clock::now() + RefinementSlice, !scrolling);
        // What is in view stays where it is when blocks above it take their real heights.
        if (const double y = pageView->positionOf(anchor); !scrolling && std::abs(y - offset.y) > 0.01)
            scroll.setContentOffset({offset.x, y});
        // The page view lays out at least one block when it may, so none during a scroll means
        // that only blocks above the screen can be left. They wait for the timer, as idle turns
        // would find nothing to do.
        if (laid == 0 && scrolling) {
            std::weak_ptr<unsigned> token = generation;
            Impl* self = this;
            refinementRetry = foundation::dispatchAfter(RefinementRetryDelay, [token, self] {
                if (token.lock())
                    self->scheduleRefinement();
            });
        }
        // Passes the new height on to the frame and the content size, and queues the next slice if
        // blocks remain.
        owner.layoutPage();
    }

    // Returns whether a load was started. `targetIndex` is the history entry a back, forward or
    // reload step will show.
    bool start(const Entry& entry, NavigationType type, std::size_t targetIndex)
    {
        const foundation::URLRequest request(entry.url);
        // Asked before anything is called off, so a refusal leaves a running load alone. HTML
        // strings are loaded without asking.
        if (!entry.isHTMLString && owner.m_delegate
            && !owner.m_delegate->shouldStartLoadWithRequest(owner, request, type))
            return false;
        // The delegate hears that the old load was cancelled before it hears anything of the new
        // one.
        cancelRunning();
        pending = entry;
        pendingType = type;
        pendingIndex = targetIndex;
        if (entry.isHTMLString) {
            if (owner.m_delegate)
                owner.m_delegate->webViewDidStartLoad(owner);
            // commit() takes its entry by value: for back, forward and reload `entry` refers into
            // the history that commit() changes.
            commit(entry, HTMLPage::parse(entry.html, entry.url));
            finishOnceThePicturesAreIn();
            return true;
        }
        // By now the earlier load is cancelled. The delegate gets a failure without a start, and
        // the history stays as it is.
        if (!isWebAddress(entry.url)) {
            foundation::logError("WebView", "not loaded: only http and https addresses are loaded");
            if (owner.m_delegate)
                owner.m_delegate->didFailLoadWithError(owner, foundation::makeURLError(foundation::URLErrorCode::UnsupportedURL));
            return false;
        }
        // A fresh request: no credential and no header of the caller's ever goes with a page.
        foundation::URLRequest plain(entry.url);
        plain.setMaximumResponseSize(MaximumPageSize);
        response.reset();
        body.clear();
        // Set before the delegate is told of the start, so isLoading() already holds in that call.
        connection = foundation::URLConnection::connectionWithRequest(std::move(plain), this);
        if (owner.m_delegate)
            owner.m_delegate->webViewDidStartLoad(owner);
        return true;
    }

    void cancelRunning()
    {
        // With no load running the delegate is told nothing, so stopLoading() and a first load
        // cause no failure call.
        if (!connection && !finishAwaitsPictures)
            return;
        if (connection)
            connection->cancel();
        connection.reset();
        // Pictures still coming are shown when they arrive; only the load's end is called off.
        finishAwaitsPictures = false;
        // Told last, with the state already cleared, so isLoading() is false if the delegate asks.
        if (owner.m_delegate)
            owner.m_delegate->didFailLoadWithError(owner, cancelledError());
    }

    void finishOnceThePicturesAreIn()
    {
        // Must follow commit(), as show() counts the pictures there. With none on their way the
        // finish is told at once.
        finishAwaitsPictures = picturesPending > 0;
        if (!finishAwaitsPictures && owner.m_delegate)
            owner.m_delegate->webViewDidFinishLoad(owner);
    }

    void pictureEnded()
    {
        // The count is unsigned and must not go below zero.
        if (picturesPending > 0)
            --picturesPending;
        // Laid out before the finish is told, so the height the delegate reads includes this
        // picture.
        owner.layoutPage();
        if (picturesPending == 0 && finishAwaitsPictures) {
            // Cleared first, so the finish is told once and isLoading() is false during the call.
            finishAwaitsPictures = false;
            if (owner.m_delegate)
                owner.m_delegate->webViewDidFinishLoad(owner);
        }
    }

    void commit(Entry entry, HTMLPage page)
    {
        // Back, forward and reload put the entry in its old place, and the steps after it are
        // kept. An index no longer in the history changes nothing there, but the page is still
        // shown.
        if (pendingType == NavigationType::BackForward || pendingType == NavigationType::Reload) {
            if (pendingIndex < history.size()) {
                index = pendingIndex;
                history[index] = std::move(entry);
            }
        } else if (!history.empty() && history[index].isHTMLString && entry.isHTMLString
                   && history[index].html == entry.html && history[index].url == entry.url) {
            // The same HTML again (a screen that fills its page at each layout) is no new step.
        } else {
            // A new page drops the steps ahead of the one shown: from A, B, C with B shown, D
            // makes A, B, D. An empty history is left out, because resizing it to index + 1 would
            // add a blank entry.
            if (!history.empty())
                history.resize(index + 1);
            history.push_back(std::move(entry));
            index = history.size() - 1;
        }
        show(std::move(page));
    }

    void show(HTMLPage page)
    {
        *generation += 1;
        std::vector<std::string> pictures;
        // Gathered before the page is moved into the page view.
        for (const auto& block : page.blocks)
            if (block.kind == HTMLPage::BlockKind::Image)
                pictures.push_back(block.imageURL);
        pageView->setPage(std::move(page));
        // The top of the page sits below the inset: an inset of 20 gives an offset of -20.
        owner.m_scrollView->setContentOffset({0, -owner.m_scrollView->contentInset().top});
        owner.layoutPage();
        // std::unique removes only neighbours that are equal, hence the sort. Each address is
        // fetched once, and setImage() fills all the blocks that show it.
        std::ranges::sort(pictures);
        pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
        // Pictures of the page before are not counted down any more, as their generation no longer
        // matches.
        picturesPending = 0;
        for (const auto& url : pictures)
            loadPicture(url);
    }

    bool isAllowedPictureHost(const std::string& url)
    {
        if (!imageHosts)
            imageHosts = configuredImageHosts();
        const std::string host = hostOf(url);
        return !host.empty() && std::ranges::find(*imageHosts, host) != imageHosts->end();
    }

    void loadPicture(const std::string& url)
    {
        // A refused picture is not counted, so the end of the load does not wait for it, and its
        // block takes no room.
        if (!isAllowedPictureHost(url))
            return;
        ++picturesPending;
        std::weak_ptr<unsigned> token = generation;
        // The token tells whether the view still exists, this number whether its page is still the
        // same.
        const unsigned expected = *generation;
        Impl* self = this;
        // `self` is only carried through the background work; it is used back on the main thread,
        // after the check there.
        foundation::dispatchGlobal([url, token, expected, self] {
            auto picture = ui::PictureDownload::load(url);
            std::shared_ptr<ui::Image> image = picture ? picture->image : nullptr;
            foundation::dispatchMain([url, token, expected, self, image] {
                // The token dies with this Impl: a picture for a view gone or a page replaced is dropped.
                auto alive = token.lock();
                if (!alive || *alive != expected)
                    return;
                // A failed picture leaves its block empty but is counted as ended, or the load
                // would not finish.
                if (image)
                    self->pageView->setImage(url, image);
                self->pictureEnded();
            });
        });
    }

    // --- URLConnectionDelegate ---
    void didReceiveResponse(foundation::URLConnection&, const foundation::URLResponse& reply) override
    {
        response = reply;
        // Data received before a new response does not belong to it.
        body.clear();
    }

    void didReceiveData(foundation::URLConnection&, const foundation::Bytes& data) override
    {
        body.insert(body.end(), data.begin(), data.end());
    }

    void didFinishLoading(foundation::URLConnection&) override
    {
        connection.reset();
        Entry entry = pending;
        // The page is parsed against the address the response gives, while the history keeps the
        // one asked for.
        std::string base = response ? response->url() : entry.url;
        HTMLPage page;
        const std::string mime = response ? response->mimeType() : std::string();
        // Looks into `body` without copying it, so the parsing has to come before body.clear().
        const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
        // A missing type is read as HTML. Types that are neither HTML nor text leave the page
        // empty, but it is still committed and the load finishes.
        if (mime.empty() || mime == "text/html" || mime == "application/xhtml+xml")
            page = HTMLPage::parseFetched(text, base, response ? response->textEncodingName() : std::nullopt);
        else if (mime.starts_with("text/"))
            page = plainTextPage(text);
        body.clear();
        // clear() alone keeps the memory reserved; this asks for it to be given back.
        body.shrink_to_fit();
        commit(std::move(entry), std::move(page));
        finishOnceThePicturesAreIn();
    }

    void didFailWithError(foundation::URLConnection&, const foundation::Error& error) override
    {
        // Neither the history nor the page view is touched, so the earlier page stays on screen.
        connection.reset();
        body.clear();
        foundation::logError("WebView", "load failed: " + error.localizedDescription);
        if (owner.m_delegate)
            owner.m_delegate->didFailLoadWithError(owner, error);
    }

    // One block a line, spaced as a page without style.
    static HTMLPage plainTextPage(std::string_view text)
    {
        constexpr double Spacing = 8;
        HTMLPage page;
        page.spaceAfter = Spacing;
        std::size_t start = 0;
        // "a\n\nb" gives the ranges 0 to 1, 2 to 2 and 3 to 4, so two blocks, "a" and "b"; the
        // empty line makes none. The next start, 5, is beyond the size of 4 and ends the loop.
        while (start <= text.size()) {
            // The last line has no newline after it; std::min turns npos into the text's end.
            std::size_t end = std::min(text.find('\n', start), text.size());
            if (end > start) {
                HTMLPage::Block block;
                block.runs.emplace_back().text = text.substr(start, end - start);
                block.spaceBefore = block.insetLeft = block.insetRight = Spacing;
                page.blocks.push_back(std::move(block));
            }
            start = end + 1;
        }
        return page;
    }
};

WebView::WebView(ui::Rect frame)
    : View(frame)
    , m_impl(std::make_unique<Impl>(*this))
    , m_scrollView(std::make_shared<PageScrollView>(ui::Rect{{0, 0}, frame.size}, [this] { layoutPage(); }))
{
    setBackgroundColor(ui::Color::whiteColor());
    m_scrollView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    m_scrollView->setAlwaysBounceVertical(true);
    addSubview(m_scrollView);
    m_scrollView->addSubview(m_impl->pageView);
    auto tap = std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& recognizer) {
        // Located in the page view, which moves with the scrolling, so the point is already in
        // page coordinates.
        const int link = m_impl->pageView->linkAt(recognizer.locationInView(m_impl->pageView.get()));
        if (link >= 0)
            activateLink(std::size_t(link));
    });
    m_impl->pageView->addGestureRecognizer(tap);
}

WebView::~WebView() = default;

void WebView::loadRequest(const foundation::URLRequest& request)
{
    m_impl->start({request.url(), {}, false}, NavigationType::Other, 0);
}

void WebView::loadHTMLString(std::string html, std::string baseURL)
{
    // The base address is kept as the entry's address, so currentURL() returns it for an HTML
    // string.
    m_impl->start({std::move(baseURL), std::move(html), true}, NavigationType::Other, 0);
}

bool WebView::canGoBack() const
{
    return !m_impl->history.empty() && m_impl->index > 0;
}

bool WebView::canGoForward() const
{
    // Adding to the index, not subtracting from the size, keeps an empty history from wrapping
    // round.
    return m_impl->index + 1 < m_impl->history.size();
}

void WebView::goBack()
{
    // Only asks for the load; `index` moves when commit() runs, so canGoBack() answers for the old
    // place until then.
    if (canGoBack())
        m_impl->start(m_impl->history[m_impl->index - 1], NavigationType::BackForward, m_impl->index - 1);
}

void WebView::goForward()
{
    if (canGoForward())
        m_impl->start(m_impl->history[m_impl->index + 1], NavigationType::BackForward, m_impl->index + 1);
}

void WebView::reload()
{
    if (!m_impl->history.empty())
        m_impl->start(m_impl->history[m_impl->index], NavigationType::Reload, m_impl->index);
}

void WebView::stopLoading()
{
    m_impl->cancelRunning();
}

bool WebView::isLoading() const
{
    // Covers both stages: the page being fetched, then the wait for its pictures.
    return m_impl->connection != nullptr || m_impl->finishAwaitsPictures;
}

std::string WebView::currentURL() const
{
    return m_impl->history.empty() ? std::string() : m_impl->history[m_impl->index].url;
}

std::string WebView::pageText() const
{
    return m_impl->pageView->page().text();
}

std::string WebView::textContent() const
{
    return pageText();
}

std::vector<std::string> WebView::linkURLs() const
{
    return m_impl->pageView->page().links;
}

void WebView::activateLink(std::size_t index)
{
    const auto& links = m_impl->pageView->page().links;
    if (index >= links.size())
        return;
    const std::string url = links[index];
    // Goes through start() like any load, so the delegate may refuse it, and an address that is
    // not http or https ends in a failure.
    m_impl->start({url, {}, false}, NavigationType::LinkClicked, 0);
}

void WebView::setTextColor(const ui::Color& color)
{
    m_impl->pageView->setTextColor(color);
}

void WebView::setImageHosts(std::vector<std::string> hosts)
{
    // Brought to the same form as a picture's host, so whole addresses and bare hosts both work.
    // The list replaces the configured one and applies to pictures asked for from now on.
    for (auto& host : hosts)
        host = hostOf(host);
    m_impl->imageHosts = std::move(hosts);
}

double WebView::contentHeight() const
{
    // Lays out all the blocks left, which takes longer on a long page, so the height holds no
    // estimates. Pictures not yet in add nothing to it.
    return m_impl->pageView->layoutForWidth(bounds().size.width);
}

ui::Size WebView::sizeThatFits(ui::Size) const
{
    // The size offered is not used: the width stays the view's own.
    return {bounds().size.width, contentHeight()};
}

bool WebView::isLayoutSettled() const
{
    return m_impl->pageView->isSettled();
}

void WebView::layoutPage()
{
    const double width = bounds().size.width;
    // The origin of the scroll view's bounds is its scroll offset, so this is the part of the page
    // in view.
    const ui::Rect seen = m_scrollView->bounds();
    const double height = m_impl->pageView->layoutArea(width, seen.origin.y, seen.origin.y + seen.size.height);
    // The height may still be partly estimated, so the frame and the content size are set again on
    // each pass.
    m_impl->pageView->setFrame({{0, 0}, {width, height}});
    m_scrollView->setContentSize({width, height});
    m_impl->scheduleRefinement();
}

void WebView::layoutSubviews()
{
    layoutPage();
}

} // namespace web
