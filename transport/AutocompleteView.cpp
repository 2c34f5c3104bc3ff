/*
 * Turns typed text into a list of stops and a tapped row into a search record. setSearchString
 * starts a TrafficRequest, whose reply is filtered into m_data; the table reads its rows from
 * there, and a tap copies the chosen place into the delegate's record before asking it for travel.
 * At most one request is current, and replies from any other are ignored. Each change of m_data is
 * followed by a table reload, which keeps row numbers valid as indexes. The static helpers hold
 * the filtering and text rules and touch no view state.
 */
#include "transport/AutocompleteView.h"

#include "core/Utils.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/Utf8.h"
#include "platform/services/Analytics.h"
#include "platform/store/CaseFolding.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TextMeasure.h"

#include <cmath>
#include <span>

std::string AutocompleteView::trafficCurrentKey()
{
    return Utils::getSettings("TrafficCurrentKey").stringValue();
}

bool AutocompleteView::isSearchable(std::string_view text)
{
    // Counts characters, not bytes: "Bø" takes three bytes but is two characters, so it is not
    // searched yet.
    return foundation::utf8CharacterCount(text) > 2;
}

void AutocompleteView::logSearch(bool train, const std::string& text)
{
    services::Analytics::logEvent(train ? "TRAIN_STATION_SEARCH" : "BUS_STATION_SEARCH", {{"SEARCH_TERM", text}});
}

foundation::Array AutocompleteView::offeredPlaces(const foundation::Value& reply, std::string_view key)
{
    foundation::Array offered;
    // A reply that is not an array gives an empty list, which the caller treats as no results.
    if (const foundation::Array* places = reply.array()) {
        for (const foundation::Value& place : *places) {
            const foundation::Value& name = place["Name"];
            if (name.isString() && !isDropped(*name.string(), key))
                offered.push_back(place);
        }
    }
    return offered;
}

void AutocompleteView::fillRow(ui::TableViewCell& cell, const foundation::Value& place, const std::string& typed)
{
    auto* typedLabel = dynamic_cast<ui::Label*>(cell.viewWithTag(1));
    auto* rest = dynamic_cast<ui::Label*>(cell.viewWithTag(2));
    // A cell without both tagged labels is left as it is.
    if (!typedLabel || !rest)
        return;
    const RowTexts texts = rowTexts(place["Name"].stringValue(), place["District"].stringValue(), typed);
    typedLabel->setText(texts.typed);
    ui::Rect frame = typedLabel->frame();
    // The typed label is measured first because the rest starts where it ends: at x 12 with a
    // measured width of 40, the rest begins at 52.
    frame.size.width = ui::TextMeasure::sizeWithFont(texts.typed, typedLabel->font()).width;
    typedLabel->setFrame(frame);
    // The cell's builder creates this label hidden.
    rest->setHidden(false);
    rest->setText(texts.rest);
    ui::Rect restFrame = rest->frame();
    restFrame.origin.x = frame.origin.x + frame.size.width;
    restFrame.size.width = ui::TextMeasure::sizeWithFont(rest->text(), rest->font()).width;
    rest->setFrame(restFrame);
}

void AutocompleteView::fillCriteria(TrafficStationSearchCriteria& record, const foundation::Value& place)
{
    record.setStopId(stopIdText(place["ID"]));
    record.setStopName(place["Name"].stringValue());
    record.setStopDistrict(place["District"].stringValue());
}

std::shared_ptr<AutocompleteView> AutocompleteView::fromInterfaceFile(ui::Rect frame)
{
    return std::make_shared<AutocompleteView>(frame);
}

AutocompleteView::AutocompleteView(ui::Rect frame)
    : ui::View(frame)
{
    // Has to come before the first row is loaded by name. Repeating it for each view is harmless,
    // since the builder is registered only when the name is not yet known.
    registerAutocompleteCellNib();
    const ui::Rect bounds{0, 0, frame.size.width, frame.size.height};
    // Added before the table, so it lies behind it.
    m_background = addSubview(std::make_shared<ui::Button>(bounds));
    m_background->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    m_table = addSubview(std::make_shared<ui::TableView>(bounds));
    m_table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    m_table->setRowHeight(RowHeight);
    // Two handles: the list is its own table's source and delegate through private bases.
    m_tableDataSource = foundation::ScopedDelegation(m_table, static_cast<ui::TableViewDataSource*>(this),
                                                     &ui::TableView::setDataSource);
    m_tableDelegate = foundation::ScopedDelegation(m_table, static_cast<ui::TableViewDelegate*>(this), &ui::TableView::setDelegate);
}

AutocompleteView::~AutocompleteView()
{
    dropRequest();
}

void AutocompleteView::dropRequest()
{
    if (!m_request)
        return;
    // The request holds a plain pointer to this view. Clearing it before cancel() means that
    // nothing the cancellation sets off can call back into a view that is being destroyed or is
    // starting another search.
    m_request->setMDelegate(nullptr);
    m_request->cancel();
    m_request.reset();
}

bool AutocompleteView::isDropped(std::string_view name, std::string_view trafficCurrentKey)
{
    static constexpr std::string_view BusWords[] = {"tog", "trikk", "t-bane", "ferge", "#"};
    static constexpr std::string_view TrainWords[] = {"buss", "trikk", "t-bane", "ferge", "#"};
    const std::string folded = store::foldCase(name);
    // Any key other than "bus", an empty one included, selects the train list. The words match
    // anywhere in the folded name, so with "bus" a stop called "Togstad" is dropped because it
    // contains "tog".
    for (std::string_view word : trafficCurrentKey == "bus" ? std::span(BusWords) : std::span(TrainWords))
        if (folded.find(word) != std::string::npos)
            return true;
    return false;
}

AutocompleteView::RowTexts AutocompleteView::rowTexts(std::string_view name, std::string_view district,
                                                      std::string_view typed)
{
    // Only a name that begins with the typed text continues it; any other match shows the whole
    // name ("Lillesand" for "sand", not "sandLillesand" or "esand").
    RowTexts texts;
    if (store::foldCase(name).starts_with(store::foldCase(typed))) {
        texts.typed = typed;
        // Skips as many characters as were typed, not bytes. For "Sandvika" and "sand" the row
        // reads "sand" then "vika": the first part keeps the user's own letter case.
        texts.rest = foundation::dropUtf8Characters(name, foundation::utf8CharacterCount(typed));
    } else {
        texts.rest = name;
    }
    // The district is attached without a space: "vika" with the district "Bærum" becomes
    // "vika(Bærum)".
    if (!district.empty())
        texts.rest.append("(").append(district).append(")");
    return texts;
}

std::string AutocompleteView::stopIdText(const foundation::Value& id)
{
    if (id.isInteger())
        return std::to_string(id.integerValue());
    if (id.isReal()) {
        // Truncates toward zero, so 12.9 gives "12". The limit lies just under the largest long
        // long (about 9.22e18), because casting a value beyond the type's range is undefined; NaN
        // and infinity are caught by the same test.
        const double whole = std::trunc(id.doubleValue());
        // No fraction in the text, and nothing for a number no stop id can be.
        if (!std::isfinite(whole) || std::fabs(whole) >= 9.2e18)
            return {};
        return std::to_string(static_cast<long long>(whole));
    }
    // Digits in a string pass through the integer and back, so the stored id has the same plain
    // decimal form as a numeric one.
    if (id.isString())
        return std::to_string(id.integerValue());
    return {};
}

void AutocompleteView::setSearchString(std::string text)
{
    // Stored before the length check, so searchString() also returns texts too short to be
    // searched.
    mSearch = std::move(text);
    if (!isSearchable(mSearch))
        return;
    if (m_delegate)
        m_delegate->showIndicator(true);
    if (!foundation::Reachability::isInternetReachable()) {
        m_table->reloadData();
        if (m_delegate)
            m_delegate->noInternet();
        m_table->setHidden(true);
        // Nothing in this class shows the view itself again; a later search only brings back the
        // table.
        setHidden(true);
        return;
    }
    // A replaced search is cancelled: its late reply never arrives.
    dropRequest();
    m_request = TrafficRequest::initWithSearchString(this, mSearch);
    m_data.clear();
    // Hidden by an earlier search without a connection.
    m_table->setHidden(false);
    // The list was emptied first, so this clears the old rows while the new reply is awaited.
    m_table->reloadData();
    // Reached only by searches that were actually sent. Without a delegate the search is logged as
    // a bus one.
    logSearch(m_delegate && m_delegate->trafficType() == "train", mSearch);
}

void AutocompleteView::showNoResults()
{
    setHidden(true);
    if (m_delegate && m_delegate->noDataLabel())
        m_delegate->noDataLabel()->setText(foundation::localizedString("traffic.nosearchresults"));
}

void AutocompleteView::responseTrafficDidReceived(TrafficRequest* request, const foundation::Value& data)
{
    // Only the current request may change the list or the screen.
    if (request != m_request.get())
        return;
    if (m_delegate)
        m_delegate->showIndicator(false);
    // The setting is read when the reply arrives, not when the search was started.
    m_data = offeredPlaces(data, trafficCurrentKey());
    if (m_data.empty())
        showNoResults();
    // Runs for an empty result too, so the table does not keep rows that m_data no longer has.
    m_table->reloadData();
}

void AutocompleteView::wrongTrafficResponse(TrafficRequest* request, const std::optional<foundation::Error>&)
{
    if (request != m_request.get())
        return;
    // No reload is needed here: setSearchString emptied the list when it started this request. The
    // user sees the same message as for a search without matches.
    setHidden(true);
    if (!m_delegate)
        return;
    if (auto* loading = m_delegate->loadingIndicator()) {
        loading->setHidden(true);
        loading->stopAnimating();
    }
    if (auto* label = m_delegate->noDataLabel())
        label->setText(foundation::localizedString("traffic.nosearchresults"));
}

int AutocompleteView::numberOfRowsInSection(ui::TableView&, int)
{
    return int(m_data.size());
}

std::shared_ptr<ui::TableViewCell> AutocompleteView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                           ui::IndexPath indexPath)
{
    // Tries a used cell first, then the registered builder, then a plain cell, so fillRow is given
    // a real cell whichever step succeeds.
    auto cell = tableView.dequeueReusableCellWithIdentifier(CellIdentifier);
    if (!cell)
        cell = std::dynamic_pointer_cast<ui::TableViewCell>(ui::Nib::loadFirst(CellIdentifier, this));
    if (!cell)
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, CellIdentifier);
    // The index is not checked here; it relies on the table asking only for rows that
    // numberOfRowsInSection reported.
    fillRow(*cell, m_data[std::size_t(indexPath.row)], mSearch);
    return cell;
}

void AutocompleteView::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    if (!m_delegate || indexPath.row < 0 || std::size_t(indexPath.row) >= m_data.size())
        return;
    // The record must be complete before getTravel(), which saves it and searches with its stop.
    fillCriteria(m_delegate->trafficSearchCriteria(), m_data[std::size_t(indexPath.row)]);
    m_delegate->getTravel();
}
