// The interface file "iPadDutyFreeShopListViewController": a clear view over the tablet screen with
// the framed panel on its right: the title with the share and close buttons, the two store headers'
// list, and the bar at the bottom holding the button that empties the list.

#include "shopping/iPadDutyFreeShopListViewController.h"

#include "core/CustomColor.h"
#include "core/TitleLabel.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace {

// The frame below is placed against this 768 by 1024 screen; its autoresizing mask then carries
// the placement over to other sizes.
constexpr double Width = 768;
constexpr double Height = 1024;
constexpr double PanelWidth = 360;
constexpr double PanelHeight = 760;
// The panel's height is shared out between this top bar, the bottom bar and the table between
// them: 760 - 50 - 56 leaves the table 654 points. A change to one of these values resizes the
// table, not its neighbours.
constexpr double TopHeight = 50;
constexpr double EmptyBarHeight = 56;

// Makes a section header that is not yet in any view, so the pointer returned is what keeps it
// alive. The label's height of 24 is written out and has to follow HeaderHeight if that changes.
std::shared_ptr<ui::View> header(const char* titleKey)
{
    auto view = std::make_shared<ui::View>(ui::Rect{0, 0, PanelWidth, iPadDutyFreeShopListViewController::HeaderHeight});
    view->setBackgroundColor(CustomColor::customePurpleColor());
    auto label = view->addSubview(std::make_shared<ui::Label>(ui::Rect{10, 0, PanelWidth - 20, 24}));
    label->setBackgroundColor(ui::Color::clearColor());
    label->setTextColor(ui::Color::whiteColor());
    label->setFont(ui::Font::fontWithName("Ardane-Bold", 15));
    label->setText(foundation::localizedString(titleKey));
    label->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    return view;
}

// Builds the whole view tree first and connects it to the owner last, so the outlets are set to
// finished views.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, Width, Height});
    root->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    // The panel starts at x 768 - 360 - 40 = 368 and y (1024 - 760) / 2 = 132.
    auto frame = root->addSubview(std::make_shared<ui::View>(
        ui::Rect{Width - PanelWidth - 40, (Height - PanelHeight) / 2, PanelWidth, PanelHeight}));
    frame->setBackgroundColor(ui::Color::rgb255(40, 40, 40));
    // The right margin is left out of the mask, so the 40 point gap on the right stays fixed,
    // while the top and bottom margins share a change of height and keep the panel centred.
    frame->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleTopMargin
                               | ui::AutoresizingFlexibleBottomMargin);

    // The title runs from x 50 to 310, exactly between the share button's right edge and the close
    // button's left edge.
    auto title = frame->addSubview(std::make_shared<TitleLabel>(ui::Rect{50, 10, PanelWidth - 100, 30}));
    title->setTextColor(ui::Color::whiteColor());
    title->setTextAlignment(ui::TextAlignment::Center);
    auto share = frame->addSubview(std::make_shared<ui::Button>(ui::Rect{6, 5, 44, 40}));
    share->setTitle("\u2197", ui::ControlStateNormal);
    share->setTitleColor(CustomColor::mintColor(), ui::ControlStateNormal);
    auto close = frame->addSubview(std::make_shared<ui::Button>(ui::Rect{PanelWidth - 50, 5, 44, 40}));
    close->setTitle("\u2715", ui::ControlStateNormal);
    close->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);

    auto table = frame->addSubview(std::make_shared<ui::TableView>(
        ui::Rect{0, TopHeight, PanelWidth, PanelHeight - TopHeight - EmptyBarHeight}));
    table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);

    auto emptyBar = frame->addSubview(
        std::make_shared<ui::View>(ui::Rect{0, PanelHeight - EmptyBarHeight, PanelWidth, EmptyBarHeight}));
    emptyBar->setBackgroundColor(ui::Color::rgb255(25, 25, 25));
    auto empty = emptyBar->addSubview(std::make_shared<ui::Button>(ui::Rect{20, 8, PanelWidth - 40, 40}));
    empty->setBackgroundColor(CustomColor::customePurpleColor());
    empty->setTitleColor(ui::Color::whiteColor());
    empty->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 17));

    // An owner of another type, or none, gives null here: the views are still returned, but
    // without outlets or button actions.
    if (auto* panel = dynamic_cast<iPadDutyFreeShopListViewController*>(owner)) {
        panel->setView(root);
        panel->setTitleLabel(title);
        panel->shoppingListTable = table;
        panel->departureHeaderView = header("map.menu.departures");
        panel->arrivalHeaderView = header("map.menu.arrivals");
        panel->emptyButtonView = emptyBar;
        panel->emptyButton = empty;
        panel->shareButton = share;
        panel->viewForPopover = frame;
        // The actions hold the panel by bare pointer. The panel owns these buttons, so a shared
        // pointer here would form a cycle that keeps both alive.
        close->addTarget(panel, [panel](ui::Control&) { panel->closeClicked(); }, ui::ControlEventTouchUpInside);
        share->addTarget(panel, [panel](ui::Control&) { panel->shareClicked(); }, ui::ControlEventTouchUpInside);
        empty->addTarget(panel, [panel](ui::Control&) { panel->emptyClicked(); }, ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

// The check makes repeated calls harmless: the builder is registered on the first one only.
void registeriPadDutyFreeShopListViewControllerNib()
{
    if (!ui::Nib::exists("iPadDutyFreeShopListViewController"))
        ui::Nib::registerBuilder("iPadDutyFreeShopListViewController", build);
}
