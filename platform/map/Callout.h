#pragma once
// The map view's one callout: a box holding a custom view, with a pointer beneath it whose tip
// sits on a map point moved by a screen offset in points (−y is up). It follows its point while
// the map moves and hides when dismissed. The box's look is the view's own: background colour
// (also the pointer's), corner radius, border width and colour; the margin pads the custom view.
// Main thread only; made and owned by its map view.

#include "platform/map/Point.h"
#include "platform/ui/View.h"

#include <memory>

namespace map {

class MapView;

class Callout : public ui::View {
public:
    explicit Callout(MapView& mapView);

    static constexpr double PointerHeight = 8;
    static constexpr double PointerWidth = 16;
    static constexpr double FadeDuration = 0.2;

    const std::shared_ptr<ui::View>& customView() const { return m_customView; }
    // Replaces the content; the box takes the view's size plus the margins.
    void setCustomView(std::shared_ptr<ui::View> view);
    ui::Size margin() const { return m_margin; }
    void setMargin(ui::Size margin);

    // Shows it pointing at the map point moved by the offset; animated, it fades in.
    void showCalloutAt(Point mapPoint, ui::Point screenOffset, bool animated);
    void dismiss();

    Point mapLocation() const { return m_mapLocation; }
    ui::Point screenOffset() const { return m_screenOffset; }

    // Moves it to where its point is now (its map view calls this when the map moves).
    void follow();

    void draw(ui::GraphicsContext& context) override;
    ui::Rect drawingBounds() const override;
    void layoutSubviews() override;

private:
    MapView& m_mapView;
    std::shared_ptr<ui::View> m_customView;
    ui::Size m_margin;
    Point m_mapLocation;
    ui::Point m_screenOffset;
};

} // namespace map
