/*
 * Stores a text with the attribute runs that cut it up, and keeps the two in step. Both attribute
 * setters go through one splitting routine that rebuilds the run list, and appending shifts the
 * other string's runs behind the existing ones. Both paths join equal neighbours, so two strings
 * with the same attributes at every byte also compare equal run by run.
 */
#include "platform/ui/AttributedString.h"

#include <algorithm>

namespace ui {

TextAttributes TextAttributes::merged(const TextAttributes& over) const
{
    TextAttributes result = *this;
    if (over.font)
        result.font = over.font;
    if (over.foregroundColor)
        result.foregroundColor = over.foregroundColor;
    if (over.kern)
        result.kern = over.kern;
    if (over.paragraphStyle)
        result.paragraphStyle = over.paragraphStyle;
    return result;
}

AttributedString::AttributedString(std::string text, const TextAttributes& attributes)
    : m_text(std::move(text))
{
    if (!m_text.empty())
        m_runs.push_back({{0, m_text.size()}, attributes});
}

void AttributedString::addAttributes(const TextAttributes& attributes, Range range)
{
    apply(attributes, range, false);
}

void AttributedString::setAttributes(const TextAttributes& attributes, Range range)
{
    apply(attributes, range, true);
}

void AttributedString::apply(const TextAttributes& attributes, Range range, bool replace)
{
    std::size_t start = std::min(range.location, m_text.size());
    std::size_t end = std::min(range.end(), m_text.size());
    // An empty range, or one wholly past the end, leaves the runs as they are.
    if (start >= end)
        return;
    std::vector<Run> result;
    for (const Run& run : m_runs) {
        std::size_t a = run.range.location, b = run.range.end();
        if (b <= start || a >= end) {
            result.push_back(run);
            continue;
        }
        // A run from 0 to 10 cut by the range 3 to 6 keeps its attributes in 0 to 3 and 6 to 10;
        // only the middle piece changes.
        if (a < start)
            result.push_back({{a, start - a}, run.attributes});
        std::size_t s = std::max(a, start), e = std::min(b, end);
        // Replacing drops the old attributes, so an empty set clears the range; merging keeps
        // those the new set leaves unset.
        result.push_back({{s, e - s}, replace ? attributes : run.attributes.merged(attributes)});
        if (b > end)
            result.push_back({{end, b - end}, run.attributes});
    }
    // Neighbours with equal attributes become one run.
    m_runs.clear();
    for (Run& run : result) {
        if (!m_runs.empty() && m_runs.back().attributes == run.attributes)
            m_runs.back().range.length += run.range.length;
        else
            m_runs.push_back(std::move(run));
    }
}

void AttributedString::append(const AttributedString& other)
{
    // Taken before the text grows, since the appended runs start where the old text ended.
    std::size_t offset = m_text.size();
    m_text += other.m_text;
    for (Run run : other.m_runs) {
        run.range.location += offset;
        if (!m_runs.empty() && m_runs.back().attributes == run.attributes)
            m_runs.back().range.length += run.range.length;
        else
            m_runs.push_back(std::move(run));
    }
}

std::vector<AttributedString::Run> AttributedString::runs() const
{
    return m_runs;
}

TextAttributes AttributedString::attributesAtIndex(std::size_t index) const
{
    for (const Run& run : m_runs)
        if (index >= run.range.location && index < run.range.end())
            return run.attributes;
    // An index at or past the end belongs to no run.
    return {};
}

} // namespace ui
