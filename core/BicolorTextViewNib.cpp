// The interface file "BicolorTextView": a strip holding the two labels (one line, 13 pt); the button
// lies over the second label and follows its size. Widths are set by the view's own layout.

#include "core/BicolorTextView.h"

#include "platform/ui/Nib.h"

namespace {

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto strip = std::make_shared<ui::View>(ui::Rect{0, 0, 0, 21});
    auto font = ui::Font::fontWithName("Ardane-Light", 13);
    auto first = strip->addSubview(std::make_shared<ui::Label>(ui::Rect{0, 0, 0, 21}));
    first->setFont(font);
    auto second = strip->addSubview(std::make_shared<ui::Label>(ui::Rect{0, 0, 0, 21}));
    second->setFont(font);
    second->setUserInteractionEnabled(true);
    auto button = second->addSubview(std::make_shared<ui::Button>(ui::Rect{0, 0, 0, 21}));
    button->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    if (auto* view = dynamic_cast<BicolorTextView*>(owner)) {
        view->setSubview(strip);
        view->setFirstLabel(first);
        view->setSecondLabel(second);
        view->setSecondLabelButton(button);
        button->addTarget(view, [view](ui::Control&) { view->secondLabelButtonAction(); },
                          ui::ControlEventTouchUpInside);
    }
    return {strip};
}

} // namespace

void registerBicolorTextViewNib()
{
    if (!ui::Nib::exists("BicolorTextView"))
        ui::Nib::registerBuilder("BicolorTextView", build);
}
