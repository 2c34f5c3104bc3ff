/*
 * Decides where the promotions come from and keeps the grid, the loading sign and the
 * no-connection line in step. load() shows stored promotions or starts a request; the answer comes
 * back through shopRequest(), which matches it by pointer to one of the two requests held. The
 * settings "PromotionLoaded" and "ShopLoaded" turn 1 only on success and steer the next load().
 * attach() must come before load(), which uses the no-connection label unchecked.
 */
#include "shopping/PromotionLoader.h"

#include "core/Utils.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Reachability.h"

PromotionLoader::PromotionLoader(PromotionGrid::Metrics metrics, Hooks hooks)
    : mGrid(std::make_shared<PromotionGrid>(metrics))
    , mHooks(std::move(hooks))
{
}

PromotionLoader::~PromotionLoader()
{
    // Unlike stop(), this leaves the hooks alone, since the screen they report to is going too.
    for (auto* request : {mRequest.get(), mShopRequest.get()}) {
        if (request)
            request->cancel();
    }
}

void PromotionLoader::attach(ui::CollectionView* collectionView, ui::Label* noConnection)
{
    mGrid->setCollectionView(collectionView);
    mNoConnection = noConnection;
}

void PromotionLoader::load()
{
    if (!foundation::Reachability::isInternetReachable()) {
        // What this run stored still shows; the text only when there is nothing.
        if (Utils::getSettingsInt("PromotionLoaded") == 1)
            showStoredPromotions();
        mNoConnection->setHidden(!mGrid->data().empty());
        return;
    }
    mNoConnection->setHidden(true);
    // A request still held counts as under way, so calling load() again does not send a second
    // one.
    if (Utils::getSettingsInt("ShopLoaded") == 0 && !mShopRequest)
        mShopRequest = ShopRequest::initWithDelegate(this, true);
    if (Utils::getSettingsInt("PromotionLoaded") == 1) {
        showStoredPromotions();
    } else if (!mRequest) {
        mRequest = ShopRequest::initWithDelegate(this, false);
        mHooks.showLoading(true);
    }
}

void PromotionLoader::stop()
{
    for (ShopRequestRef* request : {&mRequest, &mShopRequest}) {
        if (*request) {
            (*request)->cancel();
            request->reset();
        }
    }
    mHooks.showLoading(false);
}

void PromotionLoader::showStoredPromotions()
{
    mGrid->loadFromStore();
    mHooks.reload();
}

void PromotionLoader::shopRequest(ShopRequest* request, bool success)
{
    if (!success) {
        loginFailedShopRequest(request);
        return;
    }
    if (request == mRequest.get()) {
        // Set only on success, so after a failure the next load() asks again.
        Utils::setSettingsInt("PromotionLoaded", 1);
        mHooks.showLoading(false);
        showStoredPromotions();
        mRequest.reset();
    } else if (request == mShopRequest.get()) {
        Utils::setSettingsInt("ShopLoaded", 1);
        mShopRequest.reset();
    }
}

void PromotionLoader::loginFailedShopRequest(ShopRequest* request)
{
    if (request == mRequest.get()) {
        mHooks.showLoading(false);
        mNoConnection->setText(foundation::localizedString("promotion.error"));
        mNoConnection->setHidden(false);
        mRequest.reset();
    } else if (request == mShopRequest.get()) {
        // A failed shop list shows nothing to the user; letting the request go is what allows the
        // next load() to retry.
        mShopRequest.reset();
    }
}
