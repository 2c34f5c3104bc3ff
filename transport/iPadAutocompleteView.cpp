/*
 * Runs the stop search behind the tablet's drop-down and lists what it finds. A text given to
 * setStringSearch goes out as a TrafficRequest, its reply fills m_arrayData through the filter
 * shared with AutocompleteView, and a tapped row is written into the parent's criteria before the
 * parent searches again. At most one request is held, in m_requestSearch, and replies or failures
 * from another one are ignored. The parent may be null, so each use of it is checked.
 */
#include "transport/iPadAutocompleteView.h"

#include "transport/AutocompleteView.h"
#include "transport/iPadTrafficView.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Reachability.h"
#include "platform/ui/Nib.h"

std::shared_ptr<iPadAutocompleteView> iPadAutocompleteView::make(ui::Rect frame)
{
    // The constructor makes the table and awakeFromNib connects it, so the two must run in this
    // order.
    auto view = std::make_shared<iPadAutocompleteView>(frame);
    view->awakeFromNib();
    return view;
}

iPadAutocompleteView::iPadAutocompleteView(ui::Rect frame)
    : ui::View(frame)
{
    // Registered before the table can ask for a cell; a second view registers nothing new, because
    // the builder is added just once.
    registeriPadAutocompleteCellNib();
    tableResults = addSubview(std::make_shared<ui::TableView>(ui::Rect{0, 0, frame.size.width, frame.size.height}));
    tableResults->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    tableResults->setRowHeight(RowHeight);
}

iPadAutocompleteView::~iPadAutocompleteView()
{
    // The request reports to this view, so it must let go before the view is gone.
    releaseRequest();
}

void iPadAutocompleteView::awakeFromNib()
{
    // Two handles: the list is its own table's source and delegate through private bases.
    m_tableDataSource = foundation::ScopedDelegation(tableResults, static_cast<ui::TableViewDataSource*>(this),
                                                     &ui::TableView::setDataSource);
    m_tableDelegate = foundation::ScopedDelegation(tableResults, static_cast<ui::TableViewDelegate*>(this), &ui::TableView::setDelegate);
    m_arrayData.clear();
}

void iPadAutocompleteView::releaseRequest()
{
    if (!m_requestSearch)
        return;
    // The delegate goes first, so that nothing the cancel sets off can call back into this view.
    m_requestSearch->setMDelegate(nullptr);
    m_requestSearch->cancel();
    m_requestSearch.reset();
}

void iPadAutocompleteView::setStringSearch(std::optional<std::string> text)
{
    // A missing text is stored as an empty one. A missing or too short text ends here and leaves
    // the listed rows and a running search as they were.
    m_stringSearch = text.value_or(std::string());
    if (!text || !AutocompleteView::isSearchable(m_stringSearch))
        return;
    AutocompleteView::logSearch(m_train, m_stringSearch);
    // The indicator started here is stopped on each way out: no connection, a reply or a failure.
    if (m_parent) {
        m_parent->showNoDataText(std::nullopt, true);
        m_parent->showIndicator(true, true);
    }
    if (!foundation::Reachability::isInternetReachable()) {
        // The search for an earlier text must not fill the list behind the message.
        releaseRequest();
        if (m_parent)
            m_parent->showIndicator(false, true);
        tableResults->reloadData();
        if (m_parent)
            m_parent->showNoDataText(foundation::localizedString("traffic.noconnection"), true);
        setHidden(true);
        return;
    }
    // The old request and its rows go before the new search starts, so the reply handler can
    // simply append to an empty list.
    releaseRequest();
    m_arrayData.clear();
    tableResults->reloadData();
    m_requestSearch = TrafficRequest::initWithSearchString(this, m_stringSearch);
}

void iPadAutocompleteView::responseTrafficDidReceived(TrafficRequest* request, const foundation::Value& data)
{
    // A request that is no longer the current one must not add rows or stop the indicator of its
    // successor.
    if (request != m_requestSearch.get())
        return;
    if (m_parent)
        m_parent->showIndicator(false, true);
    for (foundation::Value& place : AutocompleteView::offeredPlaces(data, AutocompleteView::trafficCurrentKey()))
        m_arrayData.push_back(std::move(place));
    if (m_arrayData.empty()) {
        setHidden(true);
        if (m_parent)
            m_parent->showNoDataText(foundation::localizedString("traffic.nosearchresults"), true);
    }
    tableResults->reloadData();
    // Released last; from here on a further report of this request fails the identity check above.
    releaseRequest();
}

void iPadAutocompleteView::trafficNoData(TrafficRequest* request)
{
    searchFailed(request);
}

void iPadAutocompleteView::wrongTrafficResponse(TrafficRequest* request, const std::optional<foundation::Error>&)
{
    searchFailed(request);
}

void iPadAutocompleteView::searchFailed(TrafficRequest* request)
{
    // The same identity check as for a reply: a late failure must not hide the list of a newer
    // search.
    if (request != m_requestSearch.get())
        return;
    setHidden(true);
    if (m_parent) {
        m_parent->showIndicator(false, true);
        m_parent->showNoDataText(foundation::localizedString("traffic.nosearchresults"), true);
    }
    releaseRequest();
}

int iPadAutocompleteView::numberOfRowsInSection(ui::TableView&, int)
{
    return int(m_arrayData.size());
}

std::shared_ptr<ui::TableViewCell> iPadAutocompleteView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               ui::IndexPath indexPath)
{
    // A reused cell comes first, then one from the layout, and a plain cell if the layout gives
    // none, so the table gets a cell in each case.
    auto cell = tableView.dequeueReusableCellWithIdentifier(CellIdentifier);
    if (!cell)
        cell = std::dynamic_pointer_cast<ui::TableViewCell>(ui::Nib::loadFirst(CellNibName, this));
    if (!cell)
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, CellIdentifier);
    AutocompleteView::fillRow(*cell, m_arrayData[std::size_t(indexPath.row)], m_stringSearch);
    return cell;
}

void iPadAutocompleteView::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    // The row is checked against the present list before it is used as an index.
    if (!m_parent || indexPath.row < 0 || std::size_t(indexPath.row) >= m_arrayData.size())
        return;
    AutocompleteView::fillCriteria(m_parent->criteria(), m_arrayData[std::size_t(indexPath.row)]);
    // A chosen stop replaces any search under way.
    m_parent->restartTravel();
}
