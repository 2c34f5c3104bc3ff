#include "platform/web/WebPageView.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"

#include <pango/pango.h>

#include <algorithm>

namespace web {

namespace {

constexpr double BodySize = 15;

double headingSize(int level)
{
    constexpr double sizes[] = {24, 21, 18, 16, 15, 14};
    return sizes[std::clamp(level, 1, 6) - 1];
}

ui::Font fontFor(const HTMLPage::Run& run, double size, bool heading)
{
    if (run.bold || heading)
        return ui::Font::boldSystemFontOfSize(size);
    if (run.italic)
        return ui::Font::italicSystemFontOfSize(size);
    return ui::Font::systemFontOfSize(size);
}

const ui::Color LinkColor = ui::Color::rgb255(64, 128, 224);

} // namespace

WebPageView::WebPageView() = default;
WebPageView::~WebPageView() = default;

void WebPageView::setPage(HTMLPage page)
{
    m_page = std::move(page);
    m_images.clear();
    m_laidWidth = -1;
    setNeedsDisplay();
}

void WebPageView::setImage(const std::string& url, std::shared_ptr<ui::Image> image)
{
    m_images[url] = std::move(image);
    m_laidWidth = -1;
    setNeedsDisplay();
}

void WebPageView::setTextColor(const ui::Color& color)
{
    m_textColor = color;
    setNeedsDisplay();
}

WebPageView::LaidBlock WebPageView::textBlock(const HTMLPage::Block& block, double width) const
{
    const bool heading = block.kind == HTMLPage::BlockKind::Heading;
    const double size = heading ? headingSize(block.level) : BodySize;
    LaidBlock laid;
    ui::AttributedString text;
    if (block.kind == HTMLPage::BlockKind::ListItem) {
        laid.left = ListIndent * std::max(0, block.level - 1);
        const std::string mark = block.number > 0 ? std::to_string(block.number) + ". " : "\u2022 ";
        ui::TextAttributes markAttributes;
        markAttributes.font = ui::Font::systemFontOfSize(size);
        text.append(ui::AttributedString(mark, markAttributes));
    }
    for (const HTMLPage::Run& run : block.runs) {
        laid.linkStarts.emplace_back(text.length(), run.link);
        ui::TextAttributes attributes;
        attributes.font = fontFor(run, size, heading);
        if (run.link >= 0)
            attributes.foregroundColor = LinkColor;
        text.append(ui::AttributedString(run.text, attributes));
    }
    laid.layout = std::make_unique<ui::TextLayout>();
    laid.layout->setAttributedText(text);
    laid.layout->setMaxLines(0);
    laid.layout->setWidth(std::max(1.0, width - laid.left));
    laid.height = laid.layout->size().height;
    return laid;
}

void WebPageView::build(double width)
{
    m_laid.clear();
    const double textWidth = std::max(1.0, width - 2 * Margin);
    double y = Margin;
    for (const HTMLPage::Block& block : m_page.blocks) {
        LaidBlock laid;
        if (block.kind == HTMLPage::BlockKind::Image) {
            auto found = m_images.find(block.imageURL);
            if (found != m_images.end() && found->second) {
                const ui::Size size = found->second->size();
                const double scale = size.width > textWidth ? textWidth / size.width : 1;
                laid.imageWidth = size.width * scale;
                laid.height = size.height * scale;
            }
        } else {
            laid = textBlock(block, textWidth);
        }
        laid.left += Margin;
        laid.top = y;
        if (laid.height > 0)
            y += laid.height + BlockSpacing;
        m_laid.push_back(std::move(laid));
    }
    m_height = y;
    m_laidWidth = width;
}

double WebPageView::layoutForWidth(double width)
{
    if (width != m_laidWidth)
        build(width);
    return m_height;
}

int WebPageView::linkAt(ui::Point point)
{
    layoutForWidth(bounds().size.width);
    for (const LaidBlock& laid : m_laid) {
        if (!laid.layout || point.y < laid.top || point.y >= laid.top + laid.height)
            continue;
        int index = 0, trailing = 0;
        if (!pango_layout_xy_to_index(laid.layout->pangoLayout(), int((point.x - laid.left) * PANGO_SCALE),
                                      int((point.y - laid.top) * PANGO_SCALE), &index, &trailing))
            return -1;
        int link = -1;
        for (const auto& [start, runLink] : laid.linkStarts) {
            if (start > std::size_t(index))
                break;
            link = runLink;
        }
        return link;
    }
    return -1;
}

void WebPageView::draw(ui::GraphicsContext& context)
{
    layoutForWidth(bounds().size.width);
    double x1 = 0, top = 0, x2 = 0, bottom = 0;
    cairo_clip_extents(context.cairo(), &x1, &top, &x2, &bottom);
    // Blocks are in order of their tops: find the first that reaches into the area drawn.
    auto first = std::ranges::lower_bound(m_laid, top, {}, [](const LaidBlock& laid) { return laid.top + laid.height; });
    for (auto it = first; it != m_laid.end() && it->top <= bottom; ++it) {
        if (it->layout) {
            it->layout->draw(context.cairo(), {it->left, it->top}, m_textColor);
            continue;
        }
        const auto& block = m_page.blocks[std::size_t(it - m_laid.begin())];
        if (auto found = m_images.find(block.imageURL); found != m_images.end() && found->second && it->height > 0)
            context.drawImage(*found->second, ui::Rect{{it->left, it->top}, {it->imageWidth, it->height}});
    }
}

} // namespace web
