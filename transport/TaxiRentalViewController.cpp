/*
 * Runs a two-page pager in which an item's tag, a page's index and a table's place among the
 * pager's subviews are the same number: 0 for taxis, 1 for rentals. The lists are read when the
 * view loads, the tables are built at the first appearance, and each layout pass places the pages
 * and rebuilds the headers. Scrolling selects the tab and a tab tap scrolls the pager;
 * isPageControlUsed keeps the second from setting off the first. A cell carries its list in its
 * reuse identifier and its row in its tag, which is how a button press finds the number to dial.
 */
#include "transport/TaxiRentalViewController.h"

#include "core/StorageManager.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Application.h"
#include "transport/PhoneDialing.h"
#include "transport/TabPages.h"
#include "transport/TaxiRentalCell.h"

#include <cmath>

using foundation::localizedString;

namespace {

constexpr const char* CountryPrefix = "+47";

} // namespace

TaxiRentalViewController::TaxiRentalViewController()
    : MenuItemViewController("TaxiRentalViewController")
{
    // Registered here so that the builder is known by the time the view is loaded.
    registerTaxiRentalViewControllerNib();
}

void TaxiRentalViewController::viewDidLoad()
{
    MenuItemViewController::viewDidLoad();
    if (titleLabel())
        titleLabel()->setText(localizedString("taxi_rental.title"));
    customizeTabBar();
    auto& storage = StorageManager::sharedStorageManager();
    // Read before setupScrollView() builds the tables, so they have their rows when they first
    // ask. Later appearances do not read the lists again.
    taxiArray = storage.getTaxi();
    rentalArray = storage.getRentalCars();
}

void TaxiRentalViewController::viewWillAppear(bool animated)
{
    MenuItemViewController::viewWillAppear(animated);
    // The screen can appear more than once; without the flag each return would add another pair of
    // tables, and with them extra pages.
    if (!m_scrollViewSetUp) {
        m_scrollViewSetUp = true;
        setupScrollView();
    }
    if (taxiTableTopLabel)
        taxiTableTopLabel->setText(localizedString("alert.taxi.message.new"));
    if (rentalTableTopLabel)
        rentalTableTopLabel->setText(localizedString("alert.rental.message.new"));
    services::Analytics::logEvent("TAXI_RENTAL_SCREEN_OPENED");
}

void TaxiRentalViewController::customizeTabBar()
{
    setTabPage(0);
    if (!tabBar)
        return;
    // Indexed by tag, so the order must match the pages. The range check below keeps items with
    // other tags from reading past the end; they stay as they are.
    static constexpr TabPages::ItemLook looks[] = {
        {"tab.taxi", "tab-taxi-item", "tab-taxi-item-selected"},
        {"tab.rental", "tab-rental-item", "tab-rental-item-selected"},
    };
    for (const auto& item : tabBar->items())
        if (item->tag() >= 0 && item->tag() <= 1)
            TabPages::dress(*item, looks[item->tag()], 11);
}

void TaxiRentalViewController::setupScrollView()
{
    if (!scrollView)
        return;
    const double width = view()->bounds().size.width;
    // A first size from the screen's width, 640 for a width of 320; viewDidLayoutSubviews()
    // replaces it with one measured from the pager itself.
    scrollView->setContentSize({2 * width, scrollView->contentSize().height});
    scrollView->setScrollsToTop(false);
    taxiTableView = makeTable(taxiTableTopView, TaxiCellID);
    rentalTableView = makeTable(rentalTableTopView, RentalCellID);
    // The order of adding is the page order: layout places subviews by index, and the tabs count
    // on taxis being first.
    scrollView->addSubview(taxiTableView);
    scrollView->addSubview(rentalTableView);
}

std::shared_ptr<ui::TableView> TaxiRentalViewController::makeTable(const std::shared_ptr<ui::View>& topView,
                                                                   const char* identifier)
{
    auto table = std::make_shared<ui::TableView>(scrollView->bounds(), ui::TableViewStyle::Plain);
    table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    table->setBackgroundColor(ui::Color::clearColor());
    // Kept in a member because the table's links to this screen are tied to the life of this
    // object.
    delegations.push_back(foundation::ScopedDelegation(table, this, &ui::TableView::setDataSource, &ui::TableView::setDelegate));
    table->setTableHeaderView(topView);
    table->registerCell(identifier, [id = std::string(identifier)] { return TaxiRentalCell::make(id); });
    // Each table gets a footer of its own, since a view can have just one parent.
    table->setTableFooterView(footerView());
    return table;
}

std::shared_ptr<ui::View> TaxiRentalViewController::footerView()
{
    const double width = view()->bounds().size.width;
    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, width, 1});
    footer->setBackgroundColor(ui::Color::clearColor());
    auto line = footer->addSubview(std::make_shared<ui::View>(ui::Rect{16, 0, width - 32, 1}));
    const double grey = 77 / 255.0;
    line->setBackgroundColor(ui::Color(grey, grey, grey, 1));
    return footer;
}

void TaxiRentalViewController::viewDidLayoutSubviews()
{
    MenuItemViewController::viewDidLayoutSubviews();
    if (!scrollView)
        return;
    // Rounded down as in scrollViewDidScroll(), so both agree on where a page starts: a width of
    // 375.5 puts the pages at 0 and 375 in content 750 wide.
    const double width = std::floor(scrollView->frame().size.width);
    const double height = std::floor(scrollView->frame().size.height);
    const auto& pages = scrollView->subviews();
    // Every subview is taken for a page, so anything else added to the pager would get a page of
    // its own and widen the content.
    for (std::size_t i = 0; i < pages.size(); ++i)
        pages[i]->setFrame({double(i) * width, 0, width, height});
    scrollView->setContentSize({double(pages.size()) * width, height});
    updateHeaders();
}

void TaxiRentalViewController::updateHeaders()
{
    if (taxiTableView)
        installHeader(*taxiTableView, taxiTableTopView, taxiTableTopLabel);
    if (rentalTableView)
        installHeader(*rentalTableView, rentalTableTopView, rentalTableTopLabel);
}

void TaxiRentalViewController::installHeader(ui::TableView& table, const std::shared_ptr<ui::View>& topView,
                                             const std::shared_ptr<ui::Label>& label)
{
    // Without both outlets there is nothing to measure, and the table keeps the header it has.
    if (!topView || !label)
        return;
    ui::Rect frame = topView->frame();
    // A label at 15 with a height of 40 gives 15 + 40 + 35 = 90.
    frame.size.height = label->frame().origin.y + label->frame().size.height + HeaderPadding;
    topView->setFrame(frame);
    // Let go of the old header first: it may be the top view itself.
    table.setTableHeaderView(nullptr);
    // Takes its size from the top view, so this must come after the new frame is set. Each layout
    // pass makes a new wrapper and moves the same top view into it.
    auto wrapper = std::make_shared<ui::View>(topView->bounds());
    wrapper->setBackgroundColor(ui::Color::clearColor());
    wrapper->addSubview(topView);
    table.setTableHeaderView(wrapper);
}

void TaxiRentalViewController::setTabPage(int page)
{
    if (tabBar)
        TabPages::select(*tabBar, page);
}

std::string TaxiRentalViewController::shownPhone(const std::string& phone)
{
    // The prefix counts wherever it stands in the text. "12345678" becomes "+47 12345678", while
    // "+47 12345678" is shown unchanged.
    if (phone.find(CountryPrefix) != std::string::npos)
        return phone;
    return std::string(CountryPrefix) + " " + phone;
}

const foundation::Array& TaxiRentalViewController::rows(const ui::TableView& tableView) const
{
    // Tables are told apart by address; one that is not the taxi table gets the rentals.
    return &tableView == taxiTableView.get() ? taxiArray : rentalArray;
}

int TaxiRentalViewController::numberOfRowsInSection(ui::TableView& tableView, int)
{
    return int(rows(tableView).size());
}

std::shared_ptr<ui::TableViewCell> TaxiRentalViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                   ui::IndexPath indexPath)
{
    const char* identifier = &tableView == taxiTableView.get() ? TaxiCellID : RentalCellID;
    auto cell = tableView.dequeueReusableCell<TaxiRentalCell>(identifier);
    if (!cell)
        cell = TaxiRentalCell::make(identifier);
    const foundation::Value& row = rows(tableView).at(std::size_t(indexPath.row));
    if (cell->nameLabel)
        cell->nameLabel->setText(row["title"].stringValue());
    if (cell->phoneLabel) {
        // A row without a phone text shows an empty label instead of a bare prefix.
        const std::string* phone = row["phone"].string();
        cell->phoneLabel->setText(phone ? shownPhone(*phone) : std::string());
    }
    // Cells are reused for other rows, so the delegate and tag are set each time; an old tag would
    // make the button dial another firm.
    cell->delegate = this;
    cell->setTag(indexPath.row);
    return cell;
}

double TaxiRentalViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return RowHeight;
}

void TaxiRentalViewController::taxiRentalCell(TaxiRentalCell& cell, ui::Button&)
{
    const foundation::Array& list = cell.reuseIdentifier() == TaxiCellID ? taxiArray : rentalArray;
    const auto row = std::size_t(cell.tag());
    // The sign is tested on the tag itself, because a negative one turns into a huge number in the
    // cast. A row outside the list dials nothing.
    if (cell.tag() < 0 || row >= list.size())
        return;
    // Dials from the stored number, not from the label's text with its added prefix.
    ui::Application::shared().openURL(PhoneDialing::telURL(list[row]["phone"].stringValue()));
}

void TaxiRentalViewController::didSelectItem(ui::TabBar&, ui::TabBarItem& item)
{
    if (!scrollView)
        return;
    // Raised before the scroll starts, so that its first scrollViewDidScroll() call already leaves
    // the tapped tab alone.
    isPageControlUsed = true;
    const ui::Size page = scrollView->frame().size;
    const double target = page.width * double(item.tag());
    scrollView->scrollRectToVisible({target, 0, page.width, page.height}, true);
    // Already on that page: no scroll runs, so none will end.
    if (scrollView->contentOffset().x == target)
        isPageControlUsed = false;
    view()->setNeedsLayout();
}

void TaxiRentalViewController::scrollViewDidScroll(ui::ScrollView& sender)
{
    // This object is the tables' delegate too, so scrolling within a list must not be taken for a
    // page change.
    if (&sender != scrollView.get() || isPageControlUsed)
        return;
    const double width = std::floor(scrollView->frame().size.width);
    // Before the first layout the width can be 0, and the division below needs a positive one.
    if (width <= 0)
        return;
    const double x = scrollView->contentOffset().x;
    // Changes at half a page. With a width of 320, x = 159 gives -1 + 1 = 0 and x = 160 gives 0 +
    // 1 = 1. Pulled to x = -200 it gives -1, which no item is expected to carry, so the selection
    // stays.
    setTabPage(int(std::floor((x - width / 2) / width)) + 1);
}

void TaxiRentalViewController::scrollViewDidEndDecelerating(ui::ScrollView& sender)
{
    // Covers a swipe that ends the movement in place of a tab tap's own animation; otherwise the
    // tab would stop following the pager.
    if (&sender == scrollView.get())
        isPageControlUsed = false;
}

void TaxiRentalViewController::scrollViewDidEndScrollingAnimation(ui::ScrollView& sender)
{
    // The usual end of a tab tap's scroll: from here on the tab follows the pager again.
    if (&sender == scrollView.get())
        isPageControlUsed = false;
}
