#pragma once
// The tablet's plain in-app browser, shown modally over the tablet screens: loads the http or
// https address it is given, with back, forward, a loading indicator and a close button. Main
// thread only; make it with std::make_shared, set the address and title before the view loads.

#include "core/iPadBaseViewController.h"

#include <string>

class iPadWebViewController : public iPadBaseViewController {
public:
    explicit iPadWebViewController(std::string nibName = "iPadWebView");

    const std::string& requestedUrl() const { return mRequestedUrl; }
    void setRequestedUrl(std::string url) { mRequestedUrl = std::move(url); }
    const std::string& requestedTitle() const { return mRequestedTitle; }
    void setRequestedTitle(std::string title) { mRequestedTitle = std::move(title); }

private:
    std::string mRequestedUrl;
    std::string mRequestedTitle;
};
