#pragma once
// A rectangle on screen and the base of every view: geometry, the subview tree, visibility,
// autoresizing, layout, hit testing and custom drawing. Main thread only.
//
// Views are made with std::make_shared and a parent owns its subviews; the superview is a plain
// back pointer that the parent clears when it lets the child go. Convert points between views
// with convertPoint()/convertRect(); a view's bounds origin shifts what it shows (scrolling).
// Every change bumps a process-wide change count; a change that can show (the view and its
// ancestors visible, in a window) also adds the window area it may alter to the window's damage,
// which the window front end redraws.

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class GraphicsContext;
class GestureRecognizer;
class Window;

// Which edges and sizes follow the superview when its size changes (bit values as the platform's).
enum AutoresizingMask : unsigned {
    AutoresizingNone = 0,
    AutoresizingFlexibleLeftMargin = 1 << 0,
    AutoresizingFlexibleWidth = 1 << 1,
    AutoresizingFlexibleRightMargin = 1 << 2,
    AutoresizingFlexibleTopMargin = 1 << 3,
    AutoresizingFlexibleHeight = 1 << 4,
    AutoresizingFlexibleBottomMargin = 1 << 5,
};

// How a view's content (an image above all) fits its bounds.
enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

class View : public Responder, public std::enable_shared_from_this<View> {
public:
    explicit View(Rect frame = {});
    ~View() override;

    // --- Geometry ---
    Rect frame() const { return m_frame; }
    virtual void setFrame(Rect frame);
    Rect bounds() const { return m_bounds; }
    virtual void setBounds(Rect bounds);
    Point center() const { return m_frame.center(); }
    void setCenter(Point center);
    // Turns the view by quarter turns anticlockwise within its superview (1: text reads upwards).
    // frame() stays the box on screen; bounds() takes the swapped size for odd turns, so content
    // lays out along the turned axes. Drawing, hit testing and point conversion follow the turn.
    void setQuarterTurns(int turns);
    int quarterTurns() const { return m_quarterTurns; }
    // A point between this view's bounds and its superview's coordinates, with the turn.
    Point pointToSuperview(Point point) const;
    Point pointFromSuperview(Point point) const;

    // --- The tree ---
    View* superview() const { return m_superview; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
    // Takes the child from any former parent and puts it in front; returns it.
    template<typename T>
    std::shared_ptr<T> addSubview(std::shared_ptr<T> view)
    {
        insertSubview(view, m_subviews.size());
        return view;
    }
    void insertSubview(std::shared_ptr<View> view, std::size_t index);
    void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
    void insertSubviewAbove(std::shared_ptr<View> view, const View* sibling);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void exchangeSubviews(std::size_t index1, std::size_t index2);
    void removeFromSuperview();
    bool isDescendantOf(const View* view) const;
    // The window at the root of the tree, or nullptr.
    virtual Window* window() const;
    // This view as a shared pointer (empty when it was not made by make_shared).
    std::shared_ptr<View> sharedView() { return weak_from_this().lock(); }

    // --- Tags ---
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // This view or the first descendant (depth first, in subview order) with the tag.
    View* viewWithTag(int tag) const;

    // --- Appearance ---
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    const Color& backgroundColor() const { return m_backgroundColor; }
    virtual void setBackgroundColor(const Color& color);
    bool clipsToBounds() const { return m_clipsToBounds; }
    void setClipsToBounds(bool clips);
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }
    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode);
    // The layer's rounded corners and border, drawn above the view's content.
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width);
    const Color& borderColor() const { return m_borderColor; }
    void setBorderColor(const Color& color);
    // The layer's shadow: the bounds' shape (rounded by cornerRadius), moved by the offset and
    // softened over the radius, drawn under the view's background; none at opacity 0.
    double shadowOpacity() const { return m_shadowOpacity; }
    void setShadowOpacity(double opacity);
    double shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(double radius);
    Size shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(Size offset);
    const Color& shadowColor() const { return m_shadowColor; }
    void setShadowColor(const Color& color);
    // Kept for views that ask to be drawn once and reused at a scale; the drawing is the same.
    bool shouldRasterize() const { return m_shouldRasterize; }
    void setShouldRasterize(bool rasterize) { m_shouldRasterize = rasterize; }
    double rasterizationScale() const { return m_rasterizationScale; }
    void setRasterizationScale(double scale) { m_rasterizationScale = scale; }
    void setNeedsDisplay();

    // --- Interaction ---
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }
    bool isMultipleTouchEnabled() const { return m_multipleTouchEnabled; }
    void setMultipleTouchEnabled(bool enabled) { m_multipleTouchEnabled = enabled; }
    bool isExclusiveTouch() const { return m_exclusiveTouch; }
    void setExclusiveTouch(bool exclusive) { m_exclusiveTouch = exclusive; }
    // The deepest visible, interactive view under the point (in this view's coordinates).
    virtual View* hitTest(Point point);
    virtual bool pointInside(Point point) const;

    // --- Autoresizing and layout ---
    unsigned autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(unsigned mask) { m_autoresizingMask = mask; }
    bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool on) { m_autoresizesSubviews = on; }
    void setNeedsLayout();
    bool needsLayout() const { return m_needsLayout; }
    // Lays out this view if marked, then its subviews, top down.
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    // The size the view would like within the given size; the default is its current size.
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();

    // --- Coordinates ---
    // Between this view and another of the same tree; nullptr stands for the window.
    Point convertPoint(Point point, const View* toView) const;
    Point convertPointFrom(Point point, const View* fromView) const;
    Rect convertRect(Rect rect, const View* toView) const;
    Rect convertRectFrom(Rect rect, const View* fromView) const;
    Point convertPointToWindow(Point point) const;
    Point convertPointFromWindow(Point point) const;

    // --- Hooks ---
    virtual void willMoveToSuperview(View* newSuperview) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window* newWindow) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View* subview) {}
    virtual void willRemoveSubview(View* subview) {}

    // What the view's own drawing may cover, in bounds coordinates: the bounds, or more where its
    // content overflows them (a picture larger than its view). A change redraws this much.
    virtual Rect drawingBounds() const { return bounds(); }

    // Custom drawing in bounds coordinates, after the background and before the subviews.
    virtual void draw(GraphicsContext& context) {}
    // Drawing that stays in front of the subviews (a text field's text stays above a background
    // picture that its owner adds as a subview and sends to the back).
    virtual void drawOverSubviews(GraphicsContext& context) {}

    // What the view itself shows as text (labels, button titles, text fields); "" for none.
    // The test driver reads screens through it.
    virtual std::string textContent() const { return {}; }

    // --- Responder chain ---
    // The controller whose root view this is; it gets touches the view does not handle.
    Responder* controller() const { return m_controller; }
    void setController(Responder* controller) { m_controller = controller; }
    Responder* nextResponder() const override;

    // --- Gesture recognizers (kept alive by the view) ---
    void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return m_gestureRecognizers; }

    // Counts every change in the process (main thread).
    static std::uint64_t changeCount() { return s_changeCount; }
    // The window area that changes could alter since the last call, in window coordinates (one
    // rectangle holding them all; empty when nothing visible changed). Main thread.
    static Rect takeDamage();

    // Told just before a view's geometry (frame, bounds, center) or alpha changes; the animation
    // module records start values and notices outside changes through it. A geometry change comes
    // with the frame and bounds origin about to be set, an alpha change with nullptr. nullptr for
    // none.
    enum class AnimatableChange { Geometry, Alpha };
    struct Placement {
        Rect frame;
        Point boundsOrigin;
    };
    using AnimatableChangeObserver = void (*)(View& view, AnimatableChange change, const Placement* next);
    static void setAnimatableChangeObserver(AnimatableChangeObserver observer) { s_animatableObserver = observer; }

protected:
    // A change to how the view shows: damages what it covers now. Called before and after a change
    // that moves, hides or reveals it, so the area it left is redrawn too.
    void noteChange();

private:
    // Every geometry change ends here: the frame and the bounds origin together.
    void place(Placement next);
    void resizeSubviews(Size oldSize);
    void autoresize(Size oldSuperSize, Size newSuperSize);
    void detachChild(std::size_t index);
    void notifyWindowChange(Window* oldWindow, Window* newWindow, bool before);
    std::size_t indexOf(const View* view) const;
    Size boundsSizeFor(Size frameSize) const;
    // What the view and its subviews may draw on, in its bounds coordinates.
    Rect drawnExtent() const;
    Rect rectToSuperview(Rect rect) const;

    Rect m_frame;
    Rect m_bounds; // size equals the frame's, swapped when turned an odd number of quarter turns
    int m_quarterTurns = 0; // 0...3
    View* m_superview = nullptr;
    std::vector<std::shared_ptr<View>> m_subviews;
    std::vector<std::shared_ptr<GestureRecognizer>> m_gestureRecognizers;
    Responder* m_controller = nullptr;
    int m_tag = 0;
    bool m_hidden = false;
    double m_alpha = 1;
    Color m_backgroundColor;
    bool m_clipsToBounds = false;
    bool m_opaque = true;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
    double m_cornerRadius = 0;
    double m_borderWidth = 0;
    Color m_borderColor = Color::blackColor();
    double m_shadowOpacity = 0;
    double m_shadowRadius = 3;
    Size m_shadowOffset{0, -3};
    Color m_shadowColor = Color::blackColor();
    bool m_shouldRasterize = false;
    double m_rasterizationScale = 1;
    bool m_userInteractionEnabled = true;
    bool m_multipleTouchEnabled = false;
    bool m_exclusiveTouch = false;
    unsigned m_autoresizingMask = AutoresizingNone;
    bool m_autoresizesSubviews = true;
    bool m_needsLayout = true;

    static inline std::uint64_t s_changeCount = 0;
    static inline Rect s_damage;
    static inline AnimatableChangeObserver s_animatableObserver = nullptr;
};

} // namespace ui
