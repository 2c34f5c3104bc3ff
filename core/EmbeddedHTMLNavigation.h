#pragma once
// The navigation rule of a web view that shows only an HTML string the app gave it: the string
// itself loads, a tapped web address opens in the browser and nothing else loads at all.
// Stateless; main thread (it may open the browser).

#include "platform/foundation/URLRequest.h"
#include "platform/web/WebView.h"

class EmbeddedHTMLNavigation {
public:
    // What a web view delegate answers to shouldStartLoadWithRequest. The view shows its own text
    // and is sized to it, so no page fetched from elsewhere may replace it; only http(s) links
    // leave the app, a link of any other scheme opens nothing.
    static bool shouldStartLoad(const foundation::URLRequest& request, web::NavigationType navigationType);
};
