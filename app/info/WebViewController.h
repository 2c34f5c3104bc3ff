#pragma once
// A phone screen for one web page, titled by its caller; the page itself shows in a later
// version, so it keeps the address it is given and shows the title and a way back. Main thread
// only; make it with std::make_shared.

#include "core/PendingScreen.h"

#include <string>

class WebViewController : public PendingScreen {
public:
    explicit WebViewController(std::string nibName);

    void viewDidLoad() override;

    const std::string& requestedUrl() const { return mRequestedUrl; }
    void setRequestedUrl(std::string url) { mRequestedUrl = std::move(url); }
    const std::string& requestedTitle() const { return mRequestedTitle; }
    // Shown as the screen's title, also once the screen is loaded.
    void setRequestedTitle(std::string title);

private:
    std::string mRequestedUrl;
    std::string mRequestedTitle;
};
