#pragma once
// The base of the tablet's panels: a box with a shadowed background picture, a title and a close
// button, laid over the whole screen on the root view controller's view, wherever its owner adds
// it. It takes every touch there: one outside the box fires the close button once, and from then
// on every touch is swallowed until the owner removes the panel. Main thread only.
//
// Make panels with std::make_shared (from an interface file, which connects the outlets and then
// calls awakeFromNib, or in code). The owner wires the close button's action and removes the
// panel there.

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>

class CustomPopOverView : public ui::View {
public:
    explicit CustomPopOverView(ui::Rect frame = {});

    // Lays the shadowed picture ("modalViewBackground") behind the box's content, 33 points past
    // each edge, clears the box itself and sets the title font.
    void awakeFromNib();

    // Moves the panel onto the root view controller's view, in front.
    void present();
    // Added to any other view, the panel moves on to the root view.
    void didMoveToSuperview() override;

    // Claims every point. A point outside the box, while not yet closing, fires the close button's
    // touch-up-inside actions (from the run loop, right after this touch) and starts closing.
    bool pointInside(ui::Point point) const override;
    // While closing, the panel itself takes the touch, so no control inside the box gets it.
    ui::View* hitTest(ui::Point point) override;

    // Touches that reach the panel itself stop here.
    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override {}
    void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override {}
    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override {}
    void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override {}

    bool isClosing() const { return m_closing; }

    // Outlets.
    const std::shared_ptr<ui::View>& backgroundView() const { return m_backgroundView; }
    void setBackgroundView(std::shared_ptr<ui::View> view) { m_backgroundView = std::move(view); }
    const std::shared_ptr<ui::Button>& closeButton() const { return m_closeButton; }
    void setCloseButton(std::shared_ptr<ui::Button> button) { m_closeButton = std::move(button); }
    const std::shared_ptr<ui::Label>& titleLabel() const { return m_titleLabel; }
    void setTitleLabel(std::shared_ptr<ui::Label> label) { m_titleLabel = std::move(label); }

private:
    static ui::View* rootView();

    std::shared_ptr<ui::View> m_backgroundView;
    std::shared_ptr<ui::Button> m_closeButton;
    std::shared_ptr<ui::Label> m_titleLabel;
    // Set by hit testing, which the platform runs through a const call.
    mutable bool m_closing = false;
};
