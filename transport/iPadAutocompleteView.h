#pragma once
// The tablet's stop drop-down over the trip tables: runs the operator's stop search for the text
// the tablet travel view hands it, lists the usable stops and writes the chosen one into the
// view's record, which then searches anew. The offering and row rules are the phone drop-down's.
// Main thread only. It owns its running search: a new search, a reply, a failure or the view's
// end releases it, cancelled, so a replaced search never reports. The parent view is not owned.

#include "platform/foundation/ScopedDelegation.h"
#include "transport/TrafficRequest.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

class iPadTrafficView;

class iPadAutocompleteView : public ui::View,
                             private ui::TableViewDataSource,
                             private ui::TableViewDelegate,
                             private TrafficRequestDelegate {
public:
    static constexpr const char* CellNibName = "iPadAutocompleteCell";
    static constexpr const char* CellIdentifier = "autocompleteCellIdentifier";
    static constexpr double RowHeight = 44;

    // With its table filling it, awakeFromNib run (the tablet travel view's layout calls this).
    static std::shared_ptr<iPadAutocompleteView> make(ui::Rect frame);
    explicit iPadAutocompleteView(ui::Rect frame = {});
    ~iPadAutocompleteView() override;

    // Connects the table and starts an empty list.
    void awakeFromNib();

    iPadTrafficView* parent() const { return m_parent; }
    void setParent(iPadTrafficView* parent) { m_parent = parent; }

    // Runs a stop search when the text has 3 characters or more; nothing for a missing text.
    void setStringSearch(std::optional<std::string> text);
    const std::string& stringSearch() const { return m_stringSearch; }

    // Trains (true) or buses: chooses the analytics event of a search.
    void setTrain(bool train) { m_train = train; }
    bool train() const { return m_train; }

    // The offered places, in reply order.
    const foundation::Array& arrayData() const { return m_arrayData; }
    // The running stop search; empty once it answered or failed.
    const TrafficRequestRef& requestSearch() const { return m_requestSearch; }

    // Outlet.
    std::shared_ptr<ui::TableView> tableResults;

private:
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    void responseTrafficDidReceived(TrafficRequest* request, const foundation::Value& data) override;
    void trafficNoData(TrafficRequest* request) override;
    void wrongTrafficResponse(TrafficRequest* request, const std::optional<foundation::Error>& error) override;

    // The one failure path: the list goes, the indicator stops and the parent shows "no results".
    void searchFailed(TrafficRequest* request);
    void releaseRequest();

    iPadTrafficView* m_parent = nullptr;
    foundation::Array m_arrayData;
    TrafficRequestRef m_requestSearch;
    std::string m_stringSearch;
    bool m_train = true;
    foundation::ScopedDelegation m_tableDataSource;
    foundation::ScopedDelegation m_tableDelegate;
};

// The builder of the interface file "iPadAutocompleteCell" (see iPadAutocompleteCellNib.cpp).
void registeriPadAutocompleteCellNib();
