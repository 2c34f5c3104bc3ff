/*
 * Reads the "features" array of a reply into shared features, in the order received. A wrong
 * document gives an error, whereas a wrong record is merely counted, so features.size() plus
 * skipped equals the array's length.
 */
#include "platform/map/FeatureSet.h"

#include "platform/map/MapServiceError.h"

namespace map {

std::expected<FeatureSet, foundation::Error> FeatureSet::featureSetWithJSON(const foundation::Value& json)
{
    const foundation::Array* records = json["features"].array();
    if (!records)
        return std::unexpected(makeMapServiceError(MapServiceErrorCode::Malformed, "features"));
    // Checked before memory is reserved; 100000 records pass, 100001 are refused.
    if (records->size() > MaximumFeatures)
        return std::unexpected(makeMapServiceError(MapServiceErrorCode::Malformed, "too many features"));
    FeatureSet set;
    set.features.reserve(records->size());
    for (const foundation::Value& record : *records) {
        if (FeatureRef feature = Feature::featureWithJSON(record))
            set.features.push_back(std::move(feature));
        else
            ++set.skipped;
    }
    return set;
}

} // namespace map
