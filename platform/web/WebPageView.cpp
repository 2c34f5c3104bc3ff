/*
 * Shows a parsed page as one column of text blocks and pictures, laying out no more of it than is
 * asked for. prepare() starts the block records afresh for a width, with estimates for text; lay()
 * puts a real layout in place of an estimate, and place() turns the heights into tops. m_laid runs
 * parallel to m_page.blocks, and m_unlaid counts the text blocks still estimated. Code that
 * changes a height has to call place() before a position is read, since searching, drawing and hit
 * testing rely on the tops.
 */
#include "platform/web/WebPageView.h"

#include "platform/foundation/Utf8.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"

#include <pango/pango.h>

#include <algorithm>
#include <cmath>

namespace web {

namespace {

// A face name that carries the run's weight and slant: "Arial" in bold is "Arial-Bold", and
// "Arial-BoldMT" in italic "Arial-BoldItalic", as fonts by name resolve them.
std::string faceName(const std::string& family, bool bold, bool italic)
{
    if (!bold && !italic)
        return family;
    // Only the part after the last dash is replaced; without a dash, substr(0, npos) keeps the
    // whole family.
    const std::size_t dash = family.rfind('-');
    const std::string_view named = dash == std::string::npos ? std::string_view() : std::string_view(family).substr(dash + 1);
    // A style already in the name is kept, and "Oblique" is written as "Italic":
    // "Helvetica-Oblique" in bold becomes "Helvetica-BoldItalic".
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

// A text block's height before it is laid out: its characters in lines of half-em characters,
// each line 1.2 em high.
double estimatedHeight(const HTMLPage::Block& block, double width)
{
    // The largest font size among the runs stands for the whole block. 100 characters at size 16
    // in a width of 320 make floor(320 / 8) = 40 a line, so 3 lines and a height of 3 * 1.2 * 16 =
    // 57.6.
    double em = 0;
    std::size_t characters = 0;
    for (const HTMLPage::Run& run : block.runs) {
        em = std::max(em, run.fontSize);
        characters += foundation::utf8CharacterCount(run.text);
    }
    if (block.kind == HTMLPage::BlockKind::ListItem) {
        width -= WebPageView::ListIndent * std::max(0, block.level - 1);
        characters += 3; // the mark
    }
    // A block without runs still counts as one line of size 15, which is 18 high.
    em = em > 0 ? em : 15;
    const double perLine = std::max(1.0, std::floor(width / (0.5 * em)));
    return std::max(1.0, std::ceil(double(characters) / perLine)) * 1.2 * em;
}

} // namespace

WebPageView::WebPageView() = default;
WebPageView::~WebPageView() = default;

void WebPageView::setPage(HTMLPage page)
{
    // A laid width of -1 makes the next prepare() start over even when the width is the same as
    // before. The pictures go too, as they belonged to the old page.
    m_page = std::move(page);
    m_images.clear();
    m_laid.clear();
    m_laidWidth = -1;
    m_unlaid = 0;
    m_height = 0;
    setNeedsDisplay();
}

void WebPageView::setImage(const std::string& url, std::shared_ptr<ui::Image> image)
{
    // Kept even when nothing is laid out yet: prepare() finds it later through placeImage().
    // Otherwise the picture's height has just changed, so all the tops are worked out again.
    m_images[url] = std::move(image);
    if (m_laidWidth >= 0) {
        for (std::size_t i = 0; i < m_laid.size(); ++i)
            if (m_page.blocks[i].kind == HTMLPage::BlockKind::Image && m_page.blocks[i].imageURL == url)
                placeImage(i);
        place();
    }
    setNeedsDisplay();
}

void WebPageView::setTextColor(const ui::Color& color)
{
    // The colour is handed over at drawing time and is not part of the layouts, so a redraw is
    // enough.
    m_textColor = color;
    setNeedsDisplay();
}

// Joins the runs into one text and notes where each begins, for linkAt() to find the run under a
// point. The caller adds the block's own inset to `left`.
WebPageView::LaidBlock WebPageView::textBlock(const HTMLPage::Block& block, double width) const
{
    LaidBlock laid;
    ui::AttributedString text;
    if (block.kind == HTMLPage::BlockKind::ListItem) {
        laid.left = ListIndent * std::max(0, block.level - 1);
        const std::string mark = block.number > 0 ? std::to_string(block.number) + ". " : "\u2022 ";
        // The mark takes its font from the first run, so a list item must have at least one.
        // Weight, slant and a link's colour are not carried over to it.
        HTMLPage::Run plain = block.runs.front();
        plain.bold = plain.italic = false;
        ui::TextAttributes markAttributes;
        markAttributes.font = fontFor(plain);
        markAttributes.foregroundColor = plain.link < 0 ? plain.color : std::nullopt;
        text.append(ui::AttributedString(mark, markAttributes));
    }
    for (const HTMLPage::Run& run : block.runs) {
        // Taken before the run is appended, so it is the run's first position. After the mark "3.
        // " the first run starts at 3, and a point on the mark belongs to no link.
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

double WebPageView::availableWidth(const HTMLPage::Block& block, double width) const
{
    // The block's own width can narrow it but not widen it. In 320 with insets of 8 there are 304
    // left: a width of 200 gives 200, one of 400 still 304.
    double available = std::max(1.0, width - block.insetLeft - block.insetRight);
    if (block.width)
        available = std::max(1.0, std::min(available, *block.width));
    return available;
}

void WebPageView::prepare(double width)
{
    if (width == m_laidWidth)
        return;
    m_laidWidth = width;
    m_laid.clear();
    m_laid.resize(m_page.blocks.size());
    m_unlaid = 0;
    // The scale belongs to a width, because line breaks change with it, so it is learnt again.
    m_scale = 1;
    m_scaleLearnt = false;
    for (std::size_t i = 0; i < m_laid.size(); ++i) {
        const HTMLPage::Block& block = m_page.blocks[i];
        if (block.kind == HTMLPage::BlockKind::Image) {
            placeImage(i);
        } else {
            m_laid[i].estimate = estimatedHeight(block, availableWidth(block, width));
            ++m_unlaid;
        }
    }
    place();
}

void WebPageView::placeImage(std::size_t index)
{
    const HTMLPage::Block& block = m_page.blocks[index];
    LaidBlock& laid = m_laid[index];
    // Counts as laid out even while the picture is missing, so isSettled() does not wait for
    // downloads. Its height is 0 until then.
    laid.laid = true;
    laid.left = block.insetLeft;
    laid.imageWidth = laid.height = 0;
    auto found = m_images.find(block.imageURL);
    if (found != m_images.end() && found->second) {
        const double available = availableWidth(block, m_laidWidth);
        const ui::Size size = found->second->size();
        // Pictures are only made smaller: 600 by 300 in a width of 300 becomes 300 by 150.
        const double scale = size.width > available ? available / size.width : 1;
        laid.imageWidth = size.width * scale;
        laid.height = size.height * scale;
    }
}

// Call it only for a block not laid out yet, since it counts m_unlaid down. The estimate stays for
// learnScale(), and the tops are stale until place() runs.
void WebPageView::lay(std::size_t index)
{
    const HTMLPage::Block& block = m_page.blocks[index];
    LaidBlock made = textBlock(block, availableWidth(block, m_laidWidth));
    LaidBlock& laid = m_laid[index];
    laid.layout = std::move(made.layout);
    laid.linkStarts = std::move(made.linkStarts);
    laid.left = made.left + block.insetLeft;
    laid.height = made.height;
    laid.laid = true;
    --m_unlaid;
}

void WebPageView::learnScale()
{
    // Pictures have no layout and so do not count. Heights of 60 and 90 against estimates of 50
    // and 75 give 150 / 125 = 1.2, and a block estimated at 40 is then taken as 48.
    double laidHeights = 0, estimates = 0;
    for (const LaidBlock& laid : m_laid)
        if (laid.layout) {
            laidHeights += laid.height;
            estimates += laid.estimate;
        }
    if (estimates > 0)
        m_scale = laidHeights / estimates;
    m_scaleLearnt = true;
}

void WebPageView::place()
{
    double y = 0;
    double carried = 0; // the space before a block that takes no room (a picture not yet in)
    for (std::size_t i = 0; i < m_laid.size(); ++i) {
        LaidBlock& laid = m_laid[i];
        // Worked out from the unscaled estimate each time, so repeated calls do not multiply the
        // scale up.
        if (!laid.laid)
            laid.height = laid.estimate * m_scale;
        const double spaceBefore = m_page.blocks[i].spaceBefore;
        if (laid.height > 0) {
            // Spaces around an empty block merge into the larger one: with 12 before a missing
            // picture and 8 before the next text, the gap is 12, not 20.
            y += std::max(carried, spaceBefore);
            carried = 0;
        } else {
            carried = std::max(carried, spaceBefore);
        }
        laid.top = y;
        y += laid.height;
    }
    m_height = y + std::max(carried, m_page.spaceAfter);
}

std::size_t WebPageView::firstReaching(double y) const
{
    // Blocks are in order of their tops, and so of their bottoms.
    auto found = std::ranges::upper_bound(m_laid, y, {}, [](const LaidBlock& laid) { return laid.top + laid.height; });
    return std::size_t(found - m_laid.begin());
}

double WebPageView::layoutForWidth(double width)
{
    prepare(width);
    if (m_unlaid > 0) {
        for (std::size_t i = 0; i < m_laid.size(); ++i)
            if (!m_laid[i].laid)
                lay(i);
        if (!m_scaleLearnt)
            learnScale();
        place();
    }
    return m_height;
}

double WebPageView::layoutArea(double width, double top, double bottom)
{
    prepare(width);
    bool laidAny = false;
    // The top is read anew each turn, because place() may have pushed the next block beyond
    // `bottom`.
    for (std::size_t i = firstReaching(top); i < m_laid.size() && m_laid[i].top <= bottom; ++i) {
        if (m_laid[i].laid)
            continue;
        lay(i);
        place(); // the blocks below move with this one's height
        laidAny = true;
    }
    if (laidAny && !m_scaleLearnt) {
        learnScale();
        place();
    }
    return m_height;
}

std::size_t WebPageView::refine(double from, std::chrono::steady_clock::time_point deadline, bool above)
{
    if (m_laidWidth < 0 || m_unlaid == 0)
        return 0;
    std::size_t count = 0;
    auto layBetween = [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            if (m_laid[i].laid)
                continue;
            // The deadline is checked only after one block is laid out, so each call with work in
            // its range gets ahead even if time is already up.
            if (count > 0 && std::chrono::steady_clock::now() >= deadline)
                return false;
            lay(i);
            ++count;
        }
        return true;
    };
    // Tops stay as they were until place() at the end, so this index divides the blocks the same
    // way throughout.
    const std::size_t start = firstReaching(from);
    if (layBetween(start, m_laid.size()) && above)
        layBetween(0, start);
    if (count > 0) {
        if (!m_scaleLearnt)
            learnScale();
        place();
    }
    return count;
}

WebPageView::Anchor WebPageView::anchorAt(double y) const
{
    // In the space before a block the offset is negative; past the last block it is measured from
    // the page's end.
    const std::size_t block = firstReaching(y);
    return {block, y - (block < m_laid.size() ? m_laid[block].top : m_height)};
}

double WebPageView::positionOf(Anchor anchor) const
{
    return (anchor.block < m_laid.size() ? m_laid[anchor.block].top : m_height) + anchor.offset;
}

int WebPageView::linkAt(ui::Point point)
{
    // The block under the point may still be an estimate, without a layout to ask.
    layoutArea(bounds().size.width, point.y, point.y);
    for (const LaidBlock& laid : m_laid) {
        if (!laid.layout || point.y < laid.top || point.y >= laid.top + laid.height)
            continue;
        int index = 0, trailing = 0;
        // Pango takes its own units, PANGO_SCALE to one of ours, and returns false for a point
        // outside the text.
        if (!pango_layout_xy_to_index(laid.layout->pangoLayout(), int((point.x - laid.left) * PANGO_SCALE),
                                      int((point.y - laid.top) * PANGO_SCALE), &index, &trailing))
            return -1;
        int link = -1;
        // The last start at or before the index wins: with starts 0, 10 and 15, index 12 is in the
        // second run.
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
    double x1 = 0, top = 0, x2 = 0, bottom = 0;
    // The clip is in this view's coordinates, the same as the blocks' tops.
    cairo_clip_extents(context.cairo(), &x1, &top, &x2, &bottom);
    layoutArea(bounds().size.width, top, bottom);
    for (auto it = m_laid.begin() + std::ptrdiff_t(firstReaching(top)); it != m_laid.end() && it->top <= bottom; ++it) {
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
