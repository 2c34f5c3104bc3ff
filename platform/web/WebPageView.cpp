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

// A face name that carries the run's weight and slant: "Arial" in bold is "Arial-Bold", and
// "Arial-BoldMT" in italic "Arial-BoldItalic", as fonts by name resolve them.
std::string faceName(const std::string& family, bool bold, bool italic)
{
    if (!bold && !italic)
        return family;
    const std::size_t dash = family.rfind('-');
    const std::string_view named = dash == std::string::npos ? std::string_view() : std::string_view(family).substr(dash + 1);
    bold = bold || named.find("Bold") != std::string_view::npos;
    italic = italic || named.find("Italic") != std::string_view::npos || named.find("Oblique") != std::string_view::npos;
    return family.substr(0, dash) + "-" + (bold ? "Bold" : "") + (italic ? "Italic" : "");
}

ui::Font fontFor(const HTMLPage::Run& run)
{
    if (!run.fontFamily.empty())
        return ui::Font::fontWithName(faceName(run.fontFamily, run.bold, run.italic), run.fontSize);
    if (run.bold)
        return ui::Font::boldSystemFontOfSize(run.fontSize);
    if (run.italic)
        return ui::Font::italicSystemFontOfSize(run.fontSize);
    return ui::Font::systemFontOfSize(run.fontSize);
}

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
    LaidBlock laid;
    ui::AttributedString text;
    if (block.kind == HTMLPage::BlockKind::ListItem) {
        laid.left = ListIndent * std::max(0, block.level - 1);
        const std::string mark = block.number > 0 ? std::to_string(block.number) + ". " : "\u2022 ";
        HTMLPage::Run plain = block.runs.front();
        plain.bold = plain.italic = false;
        ui::TextAttributes markAttributes;
        markAttributes.font = fontFor(plain);
        markAttributes.foregroundColor = plain.link < 0 ? plain.color : std::nullopt;
        text.append(ui::AttributedString(mark, markAttributes));
    }
    for (const HTMLPage::Run& run : block.runs) {
        laid.linkStarts.emplace_back(text.length(), run.link);
        ui::TextAttributes attributes;
        attributes.font = fontFor(run);
        attributes.foregroundColor = run.color;
        text.append(ui::AttributedString(run.text, attributes));
    }
    laid.layout = std::make_unique<ui::TextLayout>();
    laid.layout->setAttributedText(text);
    laid.layout->setMaxLines(0);
    laid.layout->setAlignment(block.alignment);
    laid.layout->setLineBreakMode(block.breakAnywhere ? ui::LineBreakMode::CharWrap : ui::LineBreakMode::WordWrap);
    laid.layout->setWidth(std::max(1.0, width - laid.left));
    laid.height = laid.layout->size().height;
    return laid;
}

void WebPageView::build(double width)
{
    m_laid.clear();
    double y = 0;
    double carried = 0; // the space before a block that takes no room (a picture not yet in)
    for (const HTMLPage::Block& block : m_page.blocks) {
        double available = std::max(1.0, width - block.insetLeft - block.insetRight);
        if (block.width)
            available = std::max(1.0, std::min(available, *block.width));
        LaidBlock laid;
        if (block.kind == HTMLPage::BlockKind::Image) {
            auto found = m_images.find(block.imageURL);
            if (found != m_images.end() && found->second) {
                const ui::Size size = found->second->size();
                const double scale = size.width > available ? available / size.width : 1;
                laid.imageWidth = size.width * scale;
                laid.height = size.height * scale;
            }
        } else {
            laid = textBlock(block, available);
        }
        laid.left += block.insetLeft;
        if (laid.height > 0) {
            y += std::max(carried, block.spaceBefore);
            carried = 0;
        } else {
            carried = std::max(carried, block.spaceBefore);
        }
        laid.top = y;
        y += laid.height;
        m_laid.push_back(std::move(laid));
    }
    m_height = y + std::max(carried, m_page.spaceAfter);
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
