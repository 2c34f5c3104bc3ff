#pragma once
// The base of the duty-free screens that show products (products list, shopping list, tablet
// panels): the product cell's note and info actions arrive here through the responder chain, and
// the interface file's spare cell (`mCell`) serves a table that cannot dequeue one.
// Main thread only; make screens with std::make_shared.

#include "core/BaseViewController.h"
#include "platform/foundation/ScopedDelegation.h"
#include "shopping/DutyFreeRequest.h"

#include <memory>
#include <string>
#include <string_view>

namespace ui {
class Button;
class Label;
class TableView;
}
class DutyFreeProductCell;

class DutyFreeBaseViewController : public BaseViewController {
public:
    explicit DutyFreeBaseViewController(std::string nibName = {});
    ~DutyFreeBaseViewController() override;

    // The cell buttons' actions (sender: the button, its tag is the row). Nothing here.
    virtual void noteClick(ui::Button& sender) {}
    virtual void infoClick(ui::Button& sender) {}
    // Takes "noteClick:" and "infoClick:" sent up the chain by a product cell.
    bool respondToAction(std::string_view name, ui::Responder& sender) override;

    // Outlet: a product cell the interface file may hold.
    const std::shared_ptr<DutyFreeProductCell>& mCell() const { return m_mCell; }
    void setMCell(std::shared_ptr<DutyFreeProductCell> cell) { m_mCell = std::move(cell); }
    // A product cell for `table`: dequeued as "myCell", else mCell (the outlet is cleared), else
    // a fresh one from the interface file "DutyFreeProductCell".
    std::shared_ptr<DutyFreeProductCell> dequeueProductCell(ui::TableView& table);
    // Registers the product cell as "myCell" and makes the table size its rows (estimated 160 pt).
    static void prepareProductTable(ui::TableView& table);

    // The shopping-list title and count every catalogue screen shows: fonts, colour and texts.
    static void styleListTitle(ui::Label* noteLabel, ui::Label* countProducts);
    // "(%ld)" with the number of items on the shopping list.
    static std::string countText();
    // A catalogue screen's hold on its request: when the handle goes, with the screen or as the
    // request is replaced, the request is cancelled, so nothing more is reported, and left without
    // delegate.
    [[nodiscard]] static foundation::ScopedDelegation cancelling(const DutyFreeRequestRef& request);

private:
    std::shared_ptr<DutyFreeProductCell> m_mCell;
};
