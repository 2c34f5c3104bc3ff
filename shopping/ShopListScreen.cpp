/*
 * Connects the list model to the table and the area tabs. Choosing an area copies its stored
 * records into the shown list and reloads the table, and a finished request does the same for the
 * selected area. The derived screen supplies the tabs through tab() and must call watchControls
 * before loading, or the model has nothing to lock or animate.
 */
#include "shopping/ShopListScreen.h"

#include "platform/services/Analytics.h"

ShopListScreen::ShopListScreen(bool isShop, int shopsPerRow, double rowHeight)
    : mIsShop(isShop)
    , m_model(isShop)
    , m_shopsPerRow(shopsPerRow)
    , m_rowHeight(rowHeight)
{
}

ShopListScreen::~ShopListScreen()
{
    m_model.cancel();
}

void ShopListScreen::setTabTexts()
{
    for (const auto& t : ShopListModel::Tabs) {
        if (auto* button = tab(t.tag)) {
            button->setTitle(ShopListModel::text(t.captionKey), ui::ControlStateNormal);
            button->setMarker(t.marker);
        }
    }
}

void ShopListScreen::selectTab(const TaggedButton* selected)
{
    for (const auto& t : ShopListModel::Tabs)
        if (auto* button = tab(t.tag))
            button->setSelected(button == selected);
}

TaggedButton* ShopListScreen::selectedTab() const
{
    for (const auto& t : ShopListModel::Tabs)
        if (auto* button = tab(t.tag); button && button->isSelected())
            return button;
    return nullptr;
}

void ShopListScreen::listArea(int marker)
{
    // The list is replaced before the reload, because the table's row count and cells are taken
    // from it.
    m_data = m_model.shopsAt(marker);
    mTable->reloadData();
}

void ShopListScreen::watchControls()
{
    // These are borrowed pointers. A missing tab adds a null, which the model skips.
    std::vector<ui::Control*> controls{mQuotasButton.get()};
    for (const auto& t : ShopListModel::Tabs)
        controls.push_back(tab(t.tag));
    m_model.setControls(std::move(controls), mLoading.get());
}

void ShopListScreen::releaseListOutlets()
{
    // The model forgets its borrowed pointers first, and the delegation ends while the table still
    // exists.
    m_model.setControls({}, nullptr);
    tableDelegation.reset();
    mTable.reset();
    mLoading.reset();
    mQuotasButton.reset();
    mNoInternet.reset();
}

void ShopListScreen::showMessage(const char* key)
{
    mNoInternet->setText(ShopListModel::text(key));
    mNoInternet->setHidden(false);
}

void ShopListScreen::logOpened() const
{
    services::Analytics::logEvent(mIsShop ? "SHOPPING_SCREEN_OPENED" : "RESTAURANT_SCREEN_OPENED");
}

void ShopListScreen::shopRequest(ShopRequest* request, bool)
{
    // A report from a request that has since been replaced must not unlock the controls of the
    // current one.
    if (!m_model.isCurrent(request))
        return;
    // The result itself is not consulted: after a rejected reply the list shows what the store holds.
    m_model.didReport();
    // didReport has stopped the spinner by now; the row count looks at it before saying that there
    // is no data.
    TaggedButton* selected = selectedTab();
    listArea(selected ? selected->marker() : 1);
}

void ShopListScreen::loginFailedShopRequest(ShopRequest* request)
{
    if (!m_model.isCurrent(request))
        return;
    m_model.didFail();
    showMessage("shops.error");
}

int ShopListScreen::numberOfRowsInSection(ui::TableView&, int)
{
    // A message already on show, such as the one for no connection, is kept.
    if (m_data.empty() && mNoInternet && mNoInternet->isHidden() && mLoading && mLoading->isHidden())
        showMessage("shops.nodata");
    // Rounds up so that a partly filled last row counts: 7 shops at 3 per row give (7 + 2) / 3 =
    // 3, and an empty list gives 0.
    return int((m_data.size() + std::size_t(m_shopsPerRow) - 1) / std::size_t(m_shopsPerRow));
}

double ShopListScreen::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return m_rowHeight;
}
