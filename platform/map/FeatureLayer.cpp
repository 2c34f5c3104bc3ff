/*
 * Loads a layer's description, then runs attribute queries against it and keeps the features of
 * the last successful one. Each kind of request has its own fetch member, which is non-null while
 * the request is under way and whose reset cancels it. Replies come back to lambdas that clear the
 * member first, then store the result and report it to the base class or the query delegate.
 */
#include "platform/map/FeatureLayer.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/map/FeatureLayerQueryDelegate.h"
#include "platform/map/FeatureSet.h"
#include "platform/map/ServiceFetch.h"

namespace map {

FeatureLayer::FeatureLayer(std::string url)
    : Layer(std::move(url))
{
}

FeatureLayer::~FeatureLayer() = default;

const std::vector<Field>& FeatureLayer::fields() const
{
    // Static, so the reference returned before loading stays valid after the call.
    static const std::vector<Field> none;
    return m_info ? m_info->fields : none;
}

const Field* FeatureLayer::field(std::string_view name) const
{
    return m_info ? m_info->field(name) : nullptr;
}

void FeatureLayer::startLoading()
{
    if (isLoaded() || m_descriptionFetch)
        return;
    m_descriptionFetch = ServiceFetch::fetchJSON<LayerInfo>(
        url() + "?f=json", MaximumDescriptionSize, &LayerInfo::infoWithJSON,
        [this](std::expected<LayerInfo, foundation::Error> info) {
            m_descriptionFetch.reset();
            if (!info) {
                didFailToLoad(info.error());
                return;
            }
            // Stored before didLoad(), so whoever hears of the load can already read fields(). The
            // one extent serves as both full and initial extent.
            m_info = std::move(*info);
            didLoad(m_info->spatialReference, m_info->extent, m_info->extent);
        });
}

void FeatureLayer::stopLoading()
{
    m_descriptionFetch.reset();
    m_queryFetch.reset();
}

std::string FeatureLayer::queryURL(const Query& query) const
{
    std::string fields;
    // The names are joined first and escaped as one value: "ID" and "NAME" become "ID,NAME", and
    // the comma is passed through the escaping too.
    for (std::size_t i = 0; i < query.outFields.size(); ++i)
        fields += (i ? "," : "") + query.outFields[i];
    return url() + "/query?where=" + foundation::escapeQueryComponent(query.where)
        + "&outFields=" + foundation::escapeQueryComponent(fields)
        + "&returnGeometry=" + (query.returnGeometry ? "true" : "false") + "&f=json";
}

void FeatureLayer::selectFeaturesWithQuery(const Query& query, SelectionMethod)
{
    // Assigning the new fetch drops the one before, so at most one query is under way.
    m_queryFetch = ServiceFetch::fetchJSON<FeatureSet>(
        queryURL(query), MaximumQuerySize, &FeatureSet::featureSetWithJSON,
        [this](std::expected<FeatureSet, foundation::Error> set) {
            // Cleared before the delegate is called: a delegate may start the next selection from
            // its callback, and a reset after that would cancel it.
            m_queryFetch.reset();
            if (!set) {
                foundation::logError("map::FeatureLayer", "\"" + name() + "\" query failed: " + set.error().localizedDescription);
                // On failure m_selected is left alone, so the earlier selection remains.
                if (m_queryDelegate)
                    m_queryDelegate->featureLayerDidFailToSelectFeatures(*this, set.error());
                return;
            }
            if (set->skipped)
                foundation::logError("map::FeatureLayer",
                                     "\"" + name() + "\" left out " + std::to_string(set->skipped) + " records that are no features");
            m_selected = std::move(set->features);
            if (m_queryDelegate)
                m_queryDelegate->featureLayerDidSelectFeatures(*this, m_selected);
        });
}

} // namespace map
