// The interface file "MapSearchNoResultView": a 48-point black band with the no-result text in
// grey at the left, a white spinner in the middle and a hairline divider at its foot.

#include "map/MapSearchNoResultView.h"

#include "platform/ui/Nib.h"

namespace {

// Builds the view in code at a nominal width of 320; the autoresizing masks adapt the parts when
// the real width differs. The owner is not used.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    constexpr double Width = 320, Height = MapSearchNoResultView::Height;
    auto view = std::make_shared<MapSearchNoResultView>();
    view->setFrame({0, 0, Width, Height});
    view->setBackgroundColor(ui::Color::blackColor());
    view->setAutoresizingMask(ui::AutoresizingFlexibleWidth);

    auto text = view->addSubview(std::make_shared<ui::Label>(ui::Rect{12, 12, Width - 24, 24}));
    text->setTextColor(ui::Color::rgb255(130, 130, 130));
    text->setBackgroundColor(ui::Color::clearColor());
    text->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    // The superview holds the label as well; this outlet is what awakeFromNib and
    // setDataLoadingState work through.
    view->text = text;

    auto spinner = view->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::White));
    spinner->setCenter({Width / 2, Height / 2});
    // Both side margins flex, which keeps the spinner in the middle at other widths.
    spinner->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin);
    view->activityIndicator = spinner;

    // One point high at y 47, and the flexible top margin keeps it at the foot.
    auto divider = view->addSubview(std::make_shared<ui::View>(ui::Rect{0, Height - 1, Width, 1}));
    divider->setBackgroundColor(ui::Color::rgb255(50, 50, 50));
    divider->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    view->dividerView = divider;

    // Has to follow the outlets, because without the text label it returns before setting font and
    // text.
    view->awakeFromNib();
    return {view};
}

} // namespace

void registerMapSearchNoResultViewNib()
{
    // loadFromNib calls this on each load, so the builder is registered just the first time.
    if (!ui::Nib::exists(MapSearchNoResultView::NibName))
        ui::Nib::registerBuilder(MapSearchNoResultView::NibName, build);
}
