#pragma once
// What a picture row of the place details tells the view that sizes its table: the height its
// picture needs at the row's width, or 0 when the picture could not be had. Main thread only; the
// delegate is not owned by the cell (its owner clears it before it goes away).

class MapPOIDetailsImageCellView;

class MapSizableCellDelegate {
public:
    virtual ~MapSizableCellDelegate() = default;

    virtual void cell(MapPOIDetailsImageCellView& cell, float didChangeHeight) = 0;
};
