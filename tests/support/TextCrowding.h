#pragma once
// The text faults a traveller sees on a laid-out screen, found from the view tree rather than the
// picture: a one-line text cut off without an ellipsis, a font shrunk below the readable size, two
// texts on one line that touch or overlap, and a text on or beyond the left or right edge of the
// screen. Each fault comes back as a line naming the texts, so a failure says what to look at.

#include "platform/ui/Label.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/View.h"

#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct TextCrowdingRules {
    // The least room between two texts on one line: more than a word space, so that neighbouring
    // columns do not read as one phrase. A caption and its value set a word space apart ask for less.
    double gap = 6;
    double edgeInset = 6; // the least room between a text and the screen's left or right edge
};

namespace textcrowding {

struct PlacedText {
    const ui::Label* label;
    ui::Rect ink; // where the text is drawn, in the root's coordinates
};

inline bool shown(const ui::View& view, const ui::View& root)
{
    for (const ui::View* v = &view; v; v = v->superview()) {
        if (v->isHidden() || v->alpha() <= 0)
            return false;
        if (v == &root)
            return true;
    }
    return true;
}

// The box the label's text takes inside its bounds, as the label draws it.
inline ui::Rect inkInLabel(const ui::Label& label, bool& cut)
{
    const ui::Rect b = label.bounds();
    const ui::Font font = label.displayedFont();
    ui::Size text;
    if (label.numberOfLines() == 1) {
        text = {ui::TextMeasure::lineWidth(label.text(), font),
                ui::TextMeasure::boundingSize(label.text(), font, {1e6, 1e6}, ui::LineBreakMode::Clip).height};
        const bool ellipsized = label.lineBreakMode() == ui::LineBreakMode::TruncateTail
            || label.lineBreakMode() == ui::LineBreakMode::TruncateHead
            || label.lineBreakMode() == ui::LineBreakMode::TruncateMiddle;
        cut = text.width > b.width() + 0.5 && !ellipsized;
    } else {
        text = ui::TextMeasure::boundingSize(label.text(), font, {b.width(), 1e6}, label.lineBreakMode());
        cut = false;
    }
    text.width = std::min(text.width, b.width());
    text.height = std::min(text.height, b.height());
    double x = b.x();
    if (label.textAlignment() == ui::TextAlignment::Center)
        x += (b.width() - text.width) / 2;
    else if (label.textAlignment() == ui::TextAlignment::Right)
        x += b.width() - text.width;
    return {x, b.y() + (b.height() - text.height) / 2, text.width, text.height};
}

// `visible` is the part of the root that the views clipping `view` let through.
inline void collect(const ui::View& view, const ui::View& root, ui::Rect visible, std::vector<PlacedText>& out,
                    std::vector<std::string>& faults)
{
    if (view.isHidden() || view.alpha() <= 0)
        return;
    if (auto* label = dynamic_cast<const ui::Label*>(&view); label && !label->text().empty() && shown(view, root)) {
        bool cut = false;
        const ui::Rect ink = label->convertRect(inkInLabel(*label, cut), &root).intersection(visible);
        if (!ink.isEmpty()) {
            out.push_back({label, ink});
            if (cut)
                faults.push_back("\"" + label->text() + "\" is cut off at its label's end");
            const double size = label->displayedFont().pointSize();
            if (size < label->font().pointSize() && size < ui::Label::ReadableMinimumPointSize)
                faults.push_back("\"" + label->text() + "\" is shrunk to " + std::to_string(size) + " pt");
        }
    }
    if (view.clipsToBounds())
        visible = visible.intersection(view.convertRect(view.bounds(), &root));
    for (const auto& child : view.subviews())
        collect(*child, root, visible, out, faults);
}

} // namespace textcrowding

// Every fault of the texts shown in `root` (the screen's view); empty when there is none.
inline std::vector<std::string> textCrowding(const ui::View& root, TextCrowdingRules rules = {})
{
    using namespace textcrowding;
    std::vector<PlacedText> texts;
    std::vector<std::string> faults;
    collect(root, root, root.bounds(), texts, faults);
    const ui::Rect screen = root.bounds();
    for (const PlacedText& t : texts) {
        if (t.ink.minX() < screen.minX() + rules.edgeInset || t.ink.maxX() > screen.maxX() - rules.edgeInset) {
            std::ostringstream line;
            line << "\"" << t.label->text() << "\" reaches the screen's edge (x " << t.ink.minX() << " to "
                 << t.ink.maxX() << ")";
            faults.push_back(line.str());
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const ui::Rect &a = texts[i].ink, &b = texts[j].ink;
            const bool oneLine = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()) > 1;
            const double room = std::max(a.minX(), b.minX()) - std::min(a.maxX(), b.maxX());
            if (oneLine && room < rules.gap) {
                std::ostringstream line;
                line << "\"" << texts[i].label->text() << "\" and \"" << texts[j].label->text() << "\" are "
                     << room << " pt apart";
                faults.push_back(line.str());
            }
        }
    return faults;
}

} // namespace testsupport
