#pragma once
// A view that shows one web page: it fetches an http/https address through the URL layer (never
// with a credential, at most MaximumPageSize bytes) or takes an HTML string, and draws the page's
// text with the safe renderer (paragraphs, headings, lists, bold, italic, links, the fonts,
// colours and spacing of the page's style sheets, and pictures from the configured WebImageHosts
// only; no scripts, frames, forms, refreshes or anything a sheet names), in a scroll view. A load
// ends when its page and its pictures are in. It keeps a back/forward history; tapping a link
// asks the delegate (navigation type LinkClicked), then loads it.
// Main thread only; a load in flight is cancelled when the view goes away.

#include "platform/foundation/URLRequest.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/web/WebViewDelegate.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace web {

class WebPageView;

class WebView : public ui::View {
public:
    // A page body larger than this fails the load.
    static constexpr std::size_t MaximumPageSize = 2 * 1024 * 1024;
    // Whether the address is one the view loads: http or https, in any case.
    static bool isWebAddress(std::string_view url);

    explicit WebView(ui::Rect frame = {});
    ~WebView() override;

    // Asks the delegate, then loads the request (any credential on it is dropped). A load still
    // running fails with WebViewCancelledErrorCode first.
    void loadRequest(const foundation::URLRequest& request);
    // Shows the HTML at once (no request); links resolve against baseURL (may be empty). The
    // delegate hears the start and, once the page's pictures are in, the finish (at once when it
    // has none).
    void loadHTMLString(std::string html, std::string baseURL);

    WebViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(WebViewDelegate* delegate) { m_delegate = delegate; }

    ui::ScrollView& scrollView() const { return *m_scrollView; }

    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    void reload();
    // Cancels the running load (its delegate hears the cancel failure).
    void stopLoading();
    // True from the start of a load until its finish or failure (pictures included).
    bool isLoading() const;

    // The height of the page laid out at the view's width: right for the page shown when the
    // delegate hears webViewDidFinishLoad (it lays out the whole page); the scroll view's content
    // height follows it. A long page shows the blocks in view first: until the rest is laid out,
    // on idle turns or as it scrolls into view, the content height is partly an estimate.
    double contentHeight() const;
    // Every block of the page is laid out at the view's width.
    bool isLayoutSettled() const;
    // The view's width by its content height.
    ui::Size sizeThatFits(ui::Size size) const override;

    // The address of the page shown (empty for an HTML string without a base address).
    std::string currentURL() const;
    // The text of the page as drawn, blocks separated by newlines (for tests and textContent).
    std::string pageText() const;
    std::string textContent() const override;
    // The links of the page in document order (resolved addresses).
    std::vector<std::string> linkURLs() const;
    // Follows the page's link at the index of linkURLs(), as a tap on it does.
    void activateLink(std::size_t index);

    // The colour of the page's plain text (black; white suits a clear view over a dark screen).
    void setTextColor(const ui::Color& color);
    // Hosts (or addresses whose host counts) that pictures may come from; the configured
    // WebImageHosts unless set. A picture from any other host is never requested.
    void setImageHosts(std::vector<std::string> hosts);

    void layoutSubviews() override;

    struct Impl;

private:
    void layoutPage();

    std::unique_ptr<Impl> m_impl;
    std::shared_ptr<ui::ScrollView> m_scrollView;
    WebViewDelegate* m_delegate = nullptr;
};

} // namespace web
