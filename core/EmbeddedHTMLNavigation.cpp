/*
 * Refuses clicked links inside the view, passing web addresses to the browser, and lets other
 * loads through when their address is empty.
 */
#include "core/EmbeddedHTMLNavigation.h"

#include "platform/ui/Application.h"

bool EmbeddedHTMLNavigation::shouldStartLoad(const foundation::URLRequest& request, web::NavigationType navigationType)
{
    if (navigationType == web::NavigationType::LinkClicked) {
        if (web::WebView::isWebAddress(request.url()))
            ui::Application::shared().openURL(request.url());
        return false;
    }
    return request.url().empty();
}
