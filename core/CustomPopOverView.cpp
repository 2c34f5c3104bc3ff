/*
 * Covers the root view and turns the first touch outside its box into a press of the close button.
 * Being added to another view leads through didMoveToSuperview to present, which adds the panel to
 * the root instead. Hit testing sets m_closing, which stays set for the rest of the panel's life.
 */
#include "core/CustomPopOverView.h"

#include "core/PopOverBackground.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewControllerBase.h"
#include "platform/ui/Window.h"

CustomPopOverView::CustomPopOverView(ui::Rect frame)
    : ui::View(frame)
{
}

void CustomPopOverView::awakeFromNib()
{
    if (m_backgroundView) {
        PopOverBackground::addPopOverBackground(*m_backgroundView);
        m_backgroundView->setBackgroundColor(ui::Color::clearColor());
    }
    if (m_titleLabel)
        m_titleLabel->setFont(ui::Font::fontWithName("Ardane-Bold", 20));
}

ui::View* CustomPopOverView::rootView()
{
    auto* delegate = ui::Application::shared().delegate();
    auto window = delegate ? delegate->window() : nullptr;
    if (!window || !window->rootViewController())
        return nullptr;
    return window->rootViewController()->view().get();
}

void CustomPopOverView::present()
{
    ui::View* root = rootView();
    auto self = sharedView();
    if (root && self)
        root->addSubview(std::move(self));
}

void CustomPopOverView::didMoveToSuperview()
{
    ui::View::didMoveToSuperview();
    // The comparison with the root ends the recursion, since present moves the panel and so brings
    // control back here. Without a root view the panel stays where it was added.
    if (superview() && superview() != rootView())
        present();
}

bool CustomPopOverView::pointInside(ui::Point point) const
{
    if (m_closing)
        return true;
    if (m_backgroundView && m_backgroundView->pointInside(convertPoint(point, m_backgroundView.get())))
        return true;
    // Set before the press is queued, so repeated hit tests queue only one.
    m_closing = true;
    // The close button's owner usually removes and frees the panel; doing that inside hit testing
    // would pull the view from under the touch being delivered.
    foundation::dispatchMain([button = std::weak_ptr<ui::Button>(m_closeButton)] {
        if (auto close = button.lock())
            close->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    });
    return true;
}

ui::View* CustomPopOverView::hitTest(ui::Point point)
{
    ui::View* hit = ui::View::hitTest(point);
    // The flag is read after the base call, because that call can run pointInside and set it.
    return hit && m_closing ? this : hit;
}
