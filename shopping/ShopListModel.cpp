/*
 * Reads one area's records from the store and runs the request that refreshes them. A screen hands
 * over its controls, calls load, and passes the request's outcome back through didReport or
 * didFail. Those two and cancel all end in finish, so the spinner and the locked controls are
 * released on each path.
 */
#include "shopping/ShopListModel.h"

#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Reachability.h"

#include <algorithm>

ShopListModel::ShopListModel(bool isShop)
    : m_isShop(isShop)
{
}

ShopListModel::~ShopListModel()
{
    // A request keeps itself alive while it works, so dropping the reference alone would not stop
    // its delegate call.
    if (m_request)
        m_request->cancel();
}

std::vector<ShopRef> ShopListModel::shopsAt(int location) const
{
    auto shops = StorageManager::sharedStorageManager().getShopsForType(listType(), location);
    if (!shops)
        return {};
    sortByName(*shops);
    return std::move(*shops);
}

void ShopListModel::sortByName(std::vector<ShopRef>& shops)
{
    // Stable, so shops whose names compare equal keep the store's order.
    std::stable_sort(shops.begin(), shops.end(), [](const ShopRef& a, const ShopRef& b) { return a->compare(*b) < 0; });
}

std::string ShopListModel::text(const char* key)
{
    return foundation::localizedString(key);
}

void ShopListModel::setControls(std::vector<ui::Control*> controls, ui::ActivityIndicatorView* loading)
{
    m_controls = std::move(controls);
    m_loading = loading;
}

bool ShopListModel::load(ShopRequestDelegate* delegate)
{
    if (m_request)
        m_request->cancel();
    // Dropped before the network check, so that offline isCurrent no longer accepts the old
    // request.
    m_request.reset();
    m_running = false;
    if (!foundation::Reachability::isInternetReachable()) {
        setControlsEnabled(true);
        return false;
    }
    setControlsEnabled(Utils::getSettingsInt("ShopLoaded") != 0);
    // The shop list is requested for restaurants too, as it carries both; shopsAt picks the type.
    m_request = ShopRequest::initWithDelegate(delegate, true);
    m_running = true;
    if (m_loading)
        m_loading->startAnimating();
    return true;
}

void ShopListModel::cancel()
{
    if (m_request)
        m_request->cancel();
    finish();
}

void ShopListModel::didReport()
{
    Utils::setSettingsInt("ShopLoaded", 1);
    finish();
}

void ShopListModel::didFail()
{
    Utils::setSettingsInt("ShopLoaded", 0);
    finish();
}

void ShopListModel::finish()
{
    m_running = false;
    if (m_loading)
        m_loading->stopAnimating();
    setControlsEnabled(true);
}

void ShopListModel::setControlsEnabled(bool enabled)
{
    for (ui::Control* control : m_controls)
        if (control)
            control->setEnabled(enabled);
}
