#pragma once
// One layer of a map service read as features (snapshot mode): its description gives the fields
// and their coded-value domains; a selection queries the service and hands the features to the
// query delegate. It draws nothing. Replies are read off the main thread.
// Main thread only; leaving its map view cancels the description and any selection under way.

#include "platform/map/Feature.h"
#include "platform/map/Field.h"
#include "platform/map/Layer.h"
#include "platform/map/LayerInfo.h"
#include "platform/map/Query.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace map {

class FeatureLayerQueryDelegate;
class ServiceFetch;

class FeatureLayer : public Layer {
public:
    explicit FeatureLayer(std::string url);
    ~FeatureLayer() override;

    static constexpr std::size_t MaximumDescriptionSize = 1024 * 1024;
    static constexpr std::size_t MaximumQuerySize = 16 * 1024 * 1024;

    FeatureLayerQueryDelegate* queryDelegate() const { return m_queryDelegate; }
    void setQueryDelegate(FeatureLayerQueryDelegate* delegate) { m_queryDelegate = delegate; }

    // Known once loaded.
    const std::optional<LayerInfo>& layerInfo() const { return m_info; }
    const std::vector<Field>& fields() const;
    const Field* field(std::string_view name) const;

    // Sends the query (cancelling one under way); the result replaces the selection.
    void selectFeaturesWithQuery(const Query& query, SelectionMethod method);
    const std::vector<FeatureRef>& selectedFeatures() const { return m_selected; }
    bool isSelecting() const { return m_queryFetch != nullptr; }
    // The query address (escaped).
    std::string queryURL(const Query& query) const;

protected:
    void startLoading() override;
    void stopLoading() override;

private:
    FeatureLayerQueryDelegate* m_queryDelegate = nullptr;
    std::unique_ptr<ServiceFetch> m_descriptionFetch;
    std::unique_ptr<ServiceFetch> m_queryFetch;
    std::optional<LayerInfo> m_info;
    std::vector<FeatureRef> m_selected;
};

} // namespace map
