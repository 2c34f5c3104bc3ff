/*
 * Puts a column of entries at the bottom of a window, over a dimming overlay, and reports the
 * choice to a delegate. showInView() builds the label and buttons, measures them with
 * layoutContent(false), then hangs the sheet in an overlay and the overlay in the window;
 * layoutSubviews() places them with layoutContent(true). A touch runs through buttonTouched() to
 * dismissWithClickedButtonIndex(), which takes both views down. The weak m_overlay is the state
 * they share: while it is alive the sheet counts as visible. build() must come before
 * layoutContent(), which uses the title label.
 */
#include "platform/ui/ActionSheet.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

namespace {
const Color tint = Color::rgb255(0, 122, 255);
const Color destructiveRed = Color::rgb255(255, 59, 48);
constexpr double margin = 8;
constexpr double rowHeight = 44;
constexpr int blurReduction = 12;

// The picture softened by drawing it small and back at full size with bilinear filtering: a cheap
// blur wide enough that nothing behind the sheet stays legible.
std::shared_ptr<Image> blurred(const Image& picture)
{
    // A picture 640 by 960 pixels shrinks to 53 by 80. The floor of 1 keeps a side shorter than 12
    // pixels from becoming an empty surface.
    const int w = std::max(1, picture.pixelWidth() / blurReduction);
    const int h = std::max(1, picture.pixelHeight() / blurReduction);
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(small);
    // The factors come from the rounded sizes (53 / 640, not 1 / 12), so the whole picture exactly
    // fills the small surface.
    cairo_scale(cr, double(w) / picture.pixelWidth(), double(h) / picture.pixelHeight());
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);

    cairo_surface_t* full = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.pixelWidth(), picture.pixelHeight());
    cr = cairo_create(full);
    cairo_scale(cr, double(picture.pixelWidth()) / w, double(picture.pixelHeight()) / h);
    cairo_set_source_surface(cr, small, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    // Bilinear sampling at the border reaches past the small surface. Padding repeats its edge
    // pixels there; without it the border would blend with transparency and fade.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(small);
    auto image = Image::fromSurface(full, picture.scale());
    cairo_surface_destroy(full); // the image holds its own reference
    return image;
}
} // namespace

ActionSheet::ActionSheet(std::string title, ActionSheetDelegate* delegate, std::optional<std::string> cancelButtonTitle,
                         std::optional<std::string> destructiveButtonTitle, std::vector<std::string> otherButtonTitles)
    : m_title(std::move(title))
    , m_delegate(delegate)
{
    // Indexes follow the order of these three steps: a destructive title, two others and a cancel
    // title get 0, 1 and 2, and 3. A title that is not given leaves its index at -1.
    if (destructiveButtonTitle)
        m_destructiveButtonIndex = addButtonWithTitle(std::move(*destructiveButtonTitle));
    for (auto& other : otherButtonTitles)
        addButtonWithTitle(std::move(other));
    if (cancelButtonTitle)
        m_cancelButtonIndex = addButtonWithTitle(std::move(*cancelButtonTitle));
    setOpaque(false);
}

ActionSheet::~ActionSheet() = default;

int ActionSheet::addButtonWithTitle(std::string title)
{
    return m_buttons.add(std::move(title));
}

std::string ActionSheet::buttonTitleAtIndex(int index) const
{
    return m_buttons.titleAtIndex(index);
}

int ActionSheet::firstOtherButtonIndex() const
{
    // Either index may be -1, which matches no entry and so excludes nothing.
    return m_buttons.firstIndexOtherThan({m_cancelButtonIndex, m_destructiveButtonIndex});
}

void ActionSheet::showFromRect(Rect, View& view, bool)
{
    showInView(view);
}

void ActionSheet::showInView(View& view)
{
    // The overlay needs shared ownership of the sheet, so one that no shared_ptr owns can't be
    // shown.
    auto self = std::static_pointer_cast<ActionSheet>(sharedView());
    if (!self) {
        foundation::logError("showInView", "an action sheet must be made with std::make_shared");
        return;
    }
    if (isVisible())
        return;
    Window* window = view.window() ? view.window() : Window::keyWindow();
    if (!window) {
        foundation::logError("showInView", "the view is in no window");
        return;
    }
    // Called before build(), so entries, indexes or a style that the delegate changes here still
    // take effect in this showing.
    if (m_delegate)
        m_delegate->willPresentActionSheet(*this);
    build();
    Rect screen = window->bounds();
    setFrame({0, 0, screen.width(), 0}); // the entries are as wide as the window
    auto overlay = std::make_shared<View>(screen);
    overlay->setBackgroundColor(Color::white(0, 0.4));
    if (m_sheetStyle == ActionSheetStyle::Blurred) {
        // The window is rendered before the overlay joins it, so the picture holds what lies
        // behind the sheet and not the sheet itself. Backdrop, veil and sheet are added in that
        // order, which stacks them from back to front.
        auto backdrop = overlay->addSubview(std::make_shared<ImageView>(blurred(*Renderer::render(*window, 1))));
        backdrop->setFrame(screen);
        backdrop->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        auto veil = overlay->addSubview(std::make_shared<View>(screen));
        veil->setBackgroundColor(Color::white(0, 0.3));
        veil->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    }
    overlay->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // Measuring needs the width set above, because layoutContent() takes it from bounds(). The
    // height it returns then fixes the top edge: 156 in a window 480 high puts the sheet at y =
    // 324.
    double height = layoutContent(false);
    setFrame({0, screen.height() - height, screen.width(), height});
    // The flexible top margin takes up a change in the window's height, so the sheet keeps its own
    // height and stays at the bottom.
    setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    overlay->addSubview(self);
    window->addSubview(overlay);
    m_overlay = overlay;
    // Places the entries now, so didPresentActionSheet() finds them laid out.
    layoutIfNeeded();
    if (m_delegate)
        m_delegate->didPresentActionSheet(*this);
}

void ActionSheet::dismissWithClickedButtonIndex(int buttonIndex, bool)
{
    // A sheet that is not up has no overlay, so a second dismissal ends here and the delegate is
    // not told twice.
    auto overlay = m_overlay.lock();
    if (!overlay)
        return;
    auto self = sharedView(); // alive until this call returns
    if (m_delegate)
        m_delegate->willDismissWithButtonIndex(*this, buttonIndex);
    removeFromSuperview();
    overlay->removeFromSuperview();
    // The local pointer still holds the overlay, so without this reset isVisible() would be true
    // during didDismissWithButtonIndex() and showing the sheet again from there would be ignored.
    m_overlay.reset();
    if (m_delegate)
        m_delegate->didDismissWithButtonIndex(*this, buttonIndex);
}

void ActionSheet::buttonTouched(int index)
{
    // The delegate may dismiss the sheet itself, which can drop the last other reference. This one
    // keeps the object valid for the call below, which then finds no overlay and does nothing.
    auto keepAlive = sharedView();
    if (m_delegate)
        m_delegate->clickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

void ActionSheet::build()
{
    // The label is made at the first showing and reused later; its text is set again each time.
    if (!m_titleLabel) {
        m_titleLabel = addSubview(std::make_shared<Label>());
        m_titleLabel->setFont(Font::systemFontOfSize(13));
        m_titleLabel->setTextColor(Color::grayColor());
        m_titleLabel->setTextAlignment(TextAlignment::Center);
        m_titleLabel->setNumberOfLines(0);
        m_titleLabel->setBackgroundColor(Color::white(0.97, 1));
    }
    m_titleLabel->setText(m_title);
    m_buttons.build(
        *this,
        [this](Button& button, int i) {
            // Colour and font go by the indexes as they stand at this showing, not by an entry's
            // place in the column.
            button.setTitleColor(i == m_destructiveButtonIndex ? destructiveRed : tint);
            button.titleLabel()->setFont(i == m_cancelButtonIndex ? Font::boldSystemFontOfSize(20)
                                                                  : Font::systemFontOfSize(20));
            button.setBackgroundColor(Color::white(0.97, m_sheetStyle == ActionSheetStyle::Blurred ? 0.8 : 1));
        },
        [this](int i) { buttonTouched(i); });
}

void ActionSheet::layoutSubviews()
{
    // There is no label until build() has run, and layoutContent() uses it unconditionally.
    if (m_titleLabel)
        layoutContent(true);
}

// The title and the entries in a column, the cancel entry apart below; returns the height.
double ActionSheet::layoutContent(bool apply)
{
    // With apply false the frames stay as they are and the height is just added up; both passes
    // share the sums so that they can't disagree. Without a title, two entries and a cancel entry
    // give 8 + 2 * 44 + 8 + 44 + 8 = 156.
    double inner = bounds().width() - 2 * margin;
    double y = margin;
    if (!m_title.empty()) {
        // The large height leaves the wrapped text practically unlimited, and the 20 adds room
        // around it.
        double h = m_titleLabel->sizeThatFits({inner, 10000}).height + 20;
        if (apply)
            m_titleLabel->setFrame({margin, y, inner, h});
        y += h;
    }
    m_titleLabel->setHidden(m_title.empty());
    const auto& buttons = m_buttons.buttons();
    for (int i = 0; i < int(buttons.size()); ++i) {
        if (i == m_cancelButtonIndex)
            continue;
        if (apply)
            buttons[std::size_t(i)]->setFrame({margin, y, inner, rowHeight});
        y += rowHeight;
    }
    // setCancelButtonIndex() accepts any number, so the range is checked here. An index outside it
    // leaves all entries in the main column.
    if (m_cancelButtonIndex >= 0 && m_cancelButtonIndex < int(buttons.size())) {
        y += margin;
        if (apply)
            buttons[std::size_t(m_cancelButtonIndex)]->setFrame({margin, y, inner, rowHeight});
        y += rowHeight;
    }
    return y + margin;
}

} // namespace ui
