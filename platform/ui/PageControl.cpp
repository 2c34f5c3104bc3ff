/*
 * Draws the dots centred in the bounds and turns a tap into a step of one page. The current page
 * passes through one clamp in setCurrentPage, so it stays valid when the page count shrinks. Only
 * a tap that really changes the page sends the event; setting the page in code sends none.
 */
#include "platform/ui/PageControl.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace ui {

namespace {
constexpr double Dot = 7;
constexpr double Pitch = 16; // dot and gap
} // namespace

PageControl::PageControl(Rect frame)
    : Control(frame)
{
}

void PageControl::setNumberOfPages(int pages)
{
    m_numberOfPages = std::max(0, pages);
    // Clamps the current page to the new count, as page 4 becomes 2 when three pages are left, and
    // asks for the redraw.
    setCurrentPage(m_currentPage);
}

void PageControl::setCurrentPage(int page)
{
    m_currentPage = std::clamp(page, 0, std::max(0, m_numberOfPages - 1));
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSinglePage = hides;
    setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(std::optional<Color> color)
{
    m_pageIndicatorTintColor = color;
    setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(std::optional<Color> color)
{
    m_currentPageIndicatorTintColor = color;
    setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(int pages)
{
    return {pages > 0 ? (pages - 1) * Pitch + Dot : 0, 37};
}

void PageControl::endTracking(const Touch& touch)
{
    Point p = touch.locationInView(this);
    if (!bounds().contains(p))
        return;
    // At the first or last page the clamp gives the same page back, and the tap ends without an
    // event.
    int page = std::clamp(m_currentPage + (p.x < bounds().midX() ? -1 : 1), 0, std::max(0, m_numberOfPages - 1));
    if (page == m_currentPage)
        return;
    setCurrentPage(page);
    sendActionsForControlEvents(ControlEventValueChanged);
}

void PageControl::draw(GraphicsContext& context)
{
    if (m_numberOfPages == 0 || (m_hidesForSinglePage && m_numberOfPages == 1))
        return;
    Rect b = bounds();
    // Three pages are 2 * 16 + 7 = 39 wide, so with midX at 160 the first dot starts at 140.5.
    double x = b.midX() - sizeForNumberOfPages(m_numberOfPages).width / 2;
    for (int i = 0; i < m_numberOfPages; ++i, x += Pitch) {
        bool current = i == m_currentPage;
        context.setFillColor(current ? m_currentPageIndicatorTintColor.value_or(Color::whiteColor())
                                     : m_pageIndicatorTintColor.value_or(Color::white(1, 0.2)));
        context.fillEllipse({x, b.midY() - Dot / 2, Dot, Dot});
    }
}

} // namespace ui
