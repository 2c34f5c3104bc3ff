#pragma once
// One line of a place's opening hours (or its telephone line): the day or label at the left, the
// hours or number beside it. Main thread only; made from its interface file "MapPOIHoursCellView"
// (loadFromNib) and reused by its table under "mapPOIHoursCellView".

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

class MapPOIHoursCellView : public ui::TableViewCell {
public:
    static constexpr const char* NibName = "MapPOIHoursCellView";
    static constexpr const char* ReuseIdentifier = "mapPOIHoursCellView";

    static std::shared_ptr<MapPOIHoursCellView> loadFromNib(ui::Responder* owner = nullptr);

    MapPOIHoursCellView();

    // Both labels become empty.
    void prepareForReuse() override;

    // Outlets, set by the interface file.
    std::shared_ptr<ui::Label> firstLabel;
    std::shared_ptr<ui::Label> secondLabel;
};
