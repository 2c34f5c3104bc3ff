#pragma once
// A picture drawn at its place: at a given size (the picture's own by default), centred on the
// place and then moved by an offset in points where +x goes right and +y lifts the picture, so a
// pin 48 points tall with offset (0, 24) stands with its tip on the place. Main thread only.

#include "platform/map/Symbol.h"

namespace ui {
class Image;
}

namespace map {

class PictureMarkerSymbol : public Symbol {
public:
    explicit PictureMarkerSymbol(std::shared_ptr<const ui::Image> image);

    const std::shared_ptr<const ui::Image>& image() const { return m_image; }
    ui::Size size() const { return m_size; }
    void setSize(ui::Size size) { m_size = size; }
    ui::Point offset() const { return m_offset; }
    void setOffset(ui::Point offset) { m_offset = offset; }

    ui::Rect frameAt(ui::Point at) const override;
    void draw(ui::GraphicsContext& context, ui::Point at) const override;

private:
    std::shared_ptr<const ui::Image> m_image;
    ui::Size m_size;
    ui::Point m_offset;
};

} // namespace map
