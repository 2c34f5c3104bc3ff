#pragma once
// What a web view tells its delegate about its loads; every call has a default body. Main thread
// only; the delegate is not owned (its owner clears it before it goes away).

#include "platform/foundation/Error.h"
#include "platform/foundation/URLRequest.h"

namespace web {

class WebView;

// Why a load starts: a tapped link, a history move, a reload or any other (a load asked by code).
enum class NavigationType { LinkClicked, BackForward, Reload, Other };

// The code of the failure a load gets when a newer load (or stopLoading) cancels it.
inline constexpr long WebViewCancelledErrorCode = -999;

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;

    // Asked before every load; false leaves the view as it is (nothing is requested).
    virtual bool shouldStartLoadWithRequest(WebView& webView, const foundation::URLRequest& request,
                                            NavigationType navigationType)
    {
        return true;
    }
    virtual void webViewDidStartLoad(WebView& webView) {}
    virtual void webViewDidFinishLoad(WebView& webView) {}
    virtual void didFailLoadWithError(WebView& webView, const foundation::Error& error) {}
};

} // namespace web
