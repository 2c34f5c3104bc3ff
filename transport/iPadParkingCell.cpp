/*
 * Fills tagged labels from a field map; the cell passes its own field list to the shared function,
 * which also serves other row layouts.
 */
#include "transport/iPadParkingCell.h"

#include "platform/ui/Label.h"

#include <iterator>

iPadParkingCell::iPadParkingCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, Identifier)
{
}

void iPadParkingCell::setData(const ParkingRow* data)
{
    mData = data;
    showParkingRowFields(*contentView(), data, Fields, std::size(Fields));
}

void showParkingRowFields(ui::View& content, const ParkingRow* data, const char* const* fields, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        auto* label = dynamic_cast<ui::Label*>(content.viewWithTag(int(i) + 1));
        if (!label)
            continue;
        // Index 3, "hour", goes to tag 4. Null data or an absent field empties the label, so a
        // reused cell keeps no old text.
        auto found = data ? data->find(fields[i]) : ParkingRow::const_iterator{};
        label->setText(data && found != data->end() ? found->second : std::string());
    }
}
