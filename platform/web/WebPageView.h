#pragma once
// The drawn content of a web view: an HTMLPage laid out in blocks with Pango (one text layout per
// block, made once per width, in the runs' fonts and colours, the blocks spaced and inset as the
// page's style says) and the pictures that have arrived for it. It draws only the blocks
// inside the area being drawn, so a scroll frame costs the visible blocks only. Main thread only;
// owned by its web view's scroll view.

#include "platform/ui/Color.h"
#include "platform/ui/View.h"
#include "platform/web/HTMLPage.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Image;
class TextLayout;
}

namespace web {

class WebPageView : public ui::View {
public:
    static constexpr double ListIndent = 18;

    WebPageView();
    ~WebPageView() override;

    const HTMLPage& page() const { return m_page; }
    void setPage(HTMLPage page);
    // A picture for every Image block with this address.
    void setImage(const std::string& url, std::shared_ptr<ui::Image> image);
    void setTextColor(const ui::Color& color);

    // Lays the blocks out for the width and returns the content's height.
    double layoutForWidth(double width);
    // The link under a point of this view, or -1.
    int linkAt(ui::Point point);

    void draw(ui::GraphicsContext& context) override;

private:
    struct LaidBlock {
        std::unique_ptr<ui::TextLayout> layout;
        std::vector<std::pair<std::size_t, int>> linkStarts; // byte offset where a run starts, its link
        double top = 0;
        double left = 0;
        double height = 0;
        double imageWidth = 0;
    };

    void build(double width);
    LaidBlock textBlock(const HTMLPage::Block& block, double width) const;

    HTMLPage m_page;
    std::vector<LaidBlock> m_laid;
    std::map<std::string, std::shared_ptr<ui::Image>> m_images;
    ui::Color m_textColor = ui::Color::blackColor();
    double m_laidWidth = -1;
    double m_height = 0;
};

} // namespace web
