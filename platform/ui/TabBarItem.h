#pragma once
// One entry of a tab bar: a tag (what the item stands for), a title, a picture and a selected
// picture, how the pictures are drawn (tinted like a template, or as they are) and the title's colour
// and font per state (normal, selected). Main thread only; shared by the bar that shows it, which
// redraws when it changes.

#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ui {

class TabBar;

// Automatic: a tab bar tints the picture's shape (its alpha) with the state's tint colour.
enum class ImageRenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

struct TitleTextAttributes {
    std::optional<Color> color;
    std::optional<Font> font;
};

class TabBarItem {
public:
    TabBarItem(std::string title, std::shared_ptr<Image> image, long tag);
    TabBarItem(std::string title, std::shared_ptr<Image> image, std::shared_ptr<Image> selectedImage);

    long tag() const { return m_tag; }
    void setTag(long tag) { m_tag = tag; }
    const std::string& title() const { return m_title; }
    void setTitle(std::string title);
    const std::shared_ptr<Image>& image() const { return m_image; }
    void setImage(std::shared_ptr<Image> image);
    // Null: the selected item shows its normal picture.
    const std::shared_ptr<Image>& selectedImage() const { return m_selectedImage; }
    void setSelectedImage(std::shared_ptr<Image> image);
    ImageRenderingMode imageRenderingMode() const { return m_renderingMode; }
    void setImageRenderingMode(ImageRenderingMode mode);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // ControlStateNormal or ControlStateSelected; the selected state falls back to the normal one's.
    void setTitleTextAttributes(TitleTextAttributes attributes, unsigned state = ControlStateNormal);
    TitleTextAttributes titleTextAttributes(unsigned state) const;

    // Whether the picture is drawn as it is, in this item's mode within a tab bar.
    bool drawsImageUntinted() const { return m_renderingMode == ImageRenderingMode::AlwaysOriginal; }

private:
    friend class TabBar;
    void changed();

    std::string m_title;
    std::shared_ptr<Image> m_image;
    std::shared_ptr<Image> m_selectedImage;
    long m_tag = 0;
    ImageRenderingMode m_renderingMode = ImageRenderingMode::Automatic;
    bool m_enabled = true;
    std::map<unsigned, TitleTextAttributes> m_titleAttributes;
    TabBar* m_bar = nullptr;
};

} // namespace ui
