#pragma once
// The drawn content of a web view: an HTMLPage laid out in blocks with Pango (one text layout per
// block, made once per width, in the runs' fonts and colours, the blocks spaced and inset as the
// page's style says) and the pictures that have arrived for it. A block is laid out when it is
// first seen, drawn or refined; until then its height is estimated from its text, scaled by how
// the blocks of the first area laid out compared with their estimates, so a long page shows its
// first screen without laying out the rest. It draws only the blocks inside the area being drawn,
// so a scroll frame costs the visible blocks only. Main thread only; owned by its web view's
// scroll view.

#include "platform/ui/Color.h"
#include "platform/ui/View.h"
#include "platform/web/HTMLPage.h"

#include <chrono>
#include <cstddef>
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

    // A place on the page that moves with its block: the block and the distance from its top.
    struct Anchor {
        std::size_t block = 0;
        double offset = 0;
    };

    WebPageView();
    ~WebPageView() override;

    const HTMLPage& page() const { return m_page; }
    void setPage(HTMLPage page);
    // A picture for every Image block with this address.
    void setImage(const std::string& url, std::shared_ptr<ui::Image> image);
    void setTextColor(const ui::Color& color);

    // Lays every block out for the width and returns the content's height.
    double layoutForWidth(double width);
    // Lays out the blocks reaching into [top, bottom] for the width and returns the content's
    // height, estimated for the blocks not laid out yet.
    double layoutArea(double width, double top, double bottom);
    // Lays out blocks not laid out yet, at the width last laid out, until `deadline`: those
    // reaching below `from` first, then, when `above` holds, those above it. Returns how many.
    std::size_t refine(double from, std::chrono::steady_clock::time_point deadline, bool above);
    // Every block is laid out at the width last laid out (or none has been asked for).
    bool isSettled() const { return m_unlaid == 0; }
    // The content's height as laid out and estimated so far.
    double height() const { return m_height; }
    Anchor anchorAt(double y) const;
    double positionOf(Anchor anchor) const;
    // The link under a point of this view, or -1.
    int linkAt(ui::Point point);

    void draw(ui::GraphicsContext& context) override;

private:
    struct LaidBlock {
        std::unique_ptr<ui::TextLayout> layout;
        std::vector<std::pair<std::size_t, int>> linkStarts; // byte offset where a run starts, its link
        double top = 0;
        double left = 0;
        double height = 0; // scaled estimate until laid out
        double imageWidth = 0;
        double estimate = 0; // text blocks: the unscaled estimate
        bool laid = false;
    };

    // Starts over at a new width: pictures placed, text blocks estimated.
    void prepare(double width);
    double availableWidth(const HTMLPage::Block& block, double width) const;
    void placeImage(std::size_t index);
    void lay(std::size_t index);
    // Tops of every block and the content's height from the heights known.
    void place();
    // The first block whose bottom lies below y.
    std::size_t firstReaching(double y) const;
    void learnScale();
    LaidBlock textBlock(const HTMLPage::Block& block, double width) const;

    HTMLPage m_page;
    std::vector<LaidBlock> m_laid;
    std::map<std::string, std::shared_ptr<ui::Image>> m_images;
    ui::Color m_textColor = ui::Color::blackColor();
    double m_laidWidth = -1;
    double m_height = 0;
    std::size_t m_unlaid = 0;
    // Laid-out height per estimated height, learnt from the first area laid out at a width.
    double m_scale = 1;
    bool m_scaleLearnt = false;
};

} // namespace web
