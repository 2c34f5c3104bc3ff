#pragma once
// What the phone and tablet lists of shops or restaurants share: the three area tabs, the stored
// records of one area sorted by name without regard to case, and the screen's own shop-list
// request with the rule for its controls. The tabs and the allowances button are locked only on
// the first load of a run (setting "ShopLoaded" 0) and only while the screen's request runs: every
// outcome, no request at all (offline) and a cancel by leaving unlock them. Main thread only; each
// screen owns one and is its request's delegate.

#include "core/Shop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Control.h"
#include "shopping/ShopRequest.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class ShopListModel {
public:
    // `Shop.type` of the two lists.
    static constexpr int RestaurantType = 1;
    static constexpr int ShopType = 2;
    // The tabs: tag, the `Shop.location` they show (marker) and their caption key.
    struct Tab {
        int tag;
        int marker;
        const char* captionKey;
    };
    static constexpr std::array<Tab, 3> Tabs{{{2, 1, "shops.domestic"}, {3, 2, "shops.international"},
                                              {4, 3, "shops.arrivals"}}};
    static constexpr int FirstTabTag = 2;

    explicit ShopListModel(bool isShop);
    ~ShopListModel();
    ShopListModel(const ShopListModel&) = delete;
    ShopListModel& operator=(const ShopListModel&) = delete;

    bool isShop() const { return m_isShop; }
    int listType() const { return m_isShop ? ShopType : RestaurantType; }

    // The stored records of the list's type in the area, sorted; empty without any.
    std::vector<ShopRef> shopsAt(int location) const;
    static void sortByName(std::vector<ShopRef>& shops);
    // The localized text of a key, " " when missing.
    static std::string text(const char* key);

    // The controls locked while a first load runs, and the spinner of the request. Not owned.
    void setControls(std::vector<ui::Control*> controls, ui::ActivityIndicatorView* loading);

    // Starts a new shop-list request (cancelling the previous) when the network is reachable, locks
    // the controls when no list was loaded this run and starts the spinner; offline, nothing starts
    // and the controls stay usable. True when a request started.
    bool load(ShopRequestDelegate* delegate);
    // Cancels a running request (no callback follows), stops the spinner and unlocks the controls.
    void cancel();
    // The request reported (either result): "ShopLoaded" 1, spinner stopped, controls unlocked.
    void didReport();
    // The transfer failed: "ShopLoaded" 0, spinner stopped, controls unlocked.
    void didFail();
    // Whether the report comes from this model's current request.
    bool isCurrent(const ShopRequest* request) const { return request && request == m_request.get(); }

    const ShopRequestRef& request() const { return m_request; }
    bool isLoading() const { return m_running; }

private:
    void finish();
    void setControlsEnabled(bool enabled);

    bool m_isShop;
    ShopRequestRef m_request;
    bool m_running = false;
    std::vector<ui::Control*> m_controls;
    ui::ActivityIndicatorView* m_loading = nullptr;
};
