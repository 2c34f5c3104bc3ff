#pragma once
// What the phone and tablet promotion screens share in loading: a PromotionGrid filled from the
// store, asking the service for the promotion list (and the shop list) when this run has not
// stored them yet, and offline showing what this run stored or the no-connection line when there
// is nothing. Main thread only; owned by its screen, which it tells through the hooks; its
// requests are cancelled when it stops or goes, so none reports to a screen that has gone.

#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "shopping/PromotionGrid.h"
#include "shopping/ShopRequest.h"

#include <functional>
#include <memory>

class PromotionLoader : public ShopRequestDelegate {
public:
    struct Hooks {
        std::function<void(bool)> showLoading; // the screen's loading sign on or off
        std::function<void()> reload;          // the grid's items changed
    };

    PromotionLoader(PromotionGrid::Metrics metrics, Hooks hooks);
    ~PromotionLoader() override;

    // The loaded interface file's grid and no-connection line (neither owned).
    void attach(ui::CollectionView* collectionView, ui::Label* noConnection);
    // Shows the stored promotions, asking for what this run has not stored yet.
    void load();
    // Cancels and forgets both requests and takes the loading sign away.
    void stop();

    PromotionGrid& grid() { return *mGrid; }
    const PromotionGrid& grid() const { return *mGrid; }
    const ShopRequestRef& promotionRequest() const { return mRequest; }
    const ShopRequestRef& shopListRequest() const { return mShopRequest; }

    void shopRequest(ShopRequest* request, bool success) override;
    void loginFailedShopRequest(ShopRequest* request) override;

private:
    void showStoredPromotions();

    std::shared_ptr<PromotionGrid> mGrid;
    Hooks mHooks;
    ui::Label* mNoConnection = nullptr;
    ShopRequestRef mRequest;
    ShopRequestRef mShopRequest;
};
