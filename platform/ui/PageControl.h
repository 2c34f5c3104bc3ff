#pragma once
// A row of dots, one per page, the current one marked. A tap on the left or right half moves one
// page back or forward and sends ControlEventValueChanged. Main thread only.

#include "platform/ui/Control.h"

namespace ui {

class PageControl : public Control {
public:
    explicit PageControl(Rect frame = {});

    int numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int pages);
    // Kept within 0...numberOfPages - 1.
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);

    std::optional<Color> pageIndicatorTintColor() const { return m_pageIndicatorTintColor; }
    void setPageIndicatorTintColor(std::optional<Color> color);
    std::optional<Color> currentPageIndicatorTintColor() const { return m_currentPageIndicatorTintColor; }
    void setCurrentPageIndicatorTintColor(std::optional<Color> color);

    static Size sizeForNumberOfPages(int pages);
    Size sizeThatFits(Size size) const override { return sizeForNumberOfPages(m_numberOfPages); }
    void draw(GraphicsContext& context) override;

protected:
    void endTracking(const Touch& touch) override;

private:
    int m_numberOfPages = 0;
    int m_currentPage = 0;
    bool m_hidesForSinglePage = false;
    std::optional<Color> m_pageIndicatorTintColor;
    std::optional<Color> m_currentPageIndicatorTintColor;
};

} // namespace ui
