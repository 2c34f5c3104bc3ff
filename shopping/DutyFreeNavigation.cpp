/*
 * Opens screens through registered makers, so callers depend on function types and not on the
 * screens' classes. Each maker is kept for the whole program and is replaced by a later
 * registration. An open action checks that its maker is set, calls it, and shows the result only
 * when it is not null.
 */
#include "shopping/DutyFreeNavigation.h"

#include "core/QXANavigationController.h"

namespace {

DutyFreeNavigation::ListMaker& listMaker()
{
    // Created on first use, so a maker may be registered even while other files' globals are still
    // being initialised.
    static DutyFreeNavigation::ListMaker maker;
    return maker;
}

DutyFreeNavigation::SearchMaker& searchMaker()
{
    static DutyFreeNavigation::SearchMaker maker;
    return maker;
}

DutyFreeNavigation::QuotasMaker& quotasMaker()
{
    static DutyFreeNavigation::QuotasMaker maker;
    return maker;
}

} // namespace

void DutyFreeNavigation::setListMaker(ListMaker maker)
{
    listMaker() = std::move(maker);
}

void DutyFreeNavigation::setSearchMaker(SearchMaker maker)
{
    searchMaker() = std::move(maker);
}

void DutyFreeNavigation::setQuotasMaker(QuotasMaker maker)
{
    quotasMaker() = std::move(maker);
}

void DutyFreeNavigation::openList(ui::ViewController& from, std::optional<long> storeType)
{
    // Calling an empty std::function throws, so the maker is tested first.
    if (!listMaker())
        return;
    if (auto list = listMaker()(storeType))
        from.presentViewController(std::make_shared<QXANavigationController>(list), true);
}

void DutyFreeNavigation::openSearch(ui::ViewController& from, const std::string& storeId, long storeType)
{
    // A push needs a navigation stack; without one the maker is not even called.
    auto* navigation = from.navigationController();
    if (!searchMaker() || !navigation)
        return;
    if (auto search = searchMaker()(storeId, storeType))
        navigation->pushViewController(search, true);
}

void DutyFreeNavigation::openQuotas(ui::ViewController& from)
{
    if (!quotasMaker())
        return;
    if (auto quotas = quotasMaker()(false))
        from.presentViewController(quotas, true);
}

void DutyFreeNavigation::close(const ui::ViewController& from, std::function<void()> then)
{
    // A screen inside a navigation controller was presented along with it, as openList does, so
    // the controller's presenter is the one to ask.
    auto* presenter = from.navigationController() ? from.navigationController()->presentingViewController()
                                                  : from.presentingViewController();
    // The callback is moved only in this branch, so the other still has it to run, after checking
    // that it is not empty.
    if (presenter)
        presenter->dismissViewController(true, std::move(then));
    else if (then)
        then();
}
