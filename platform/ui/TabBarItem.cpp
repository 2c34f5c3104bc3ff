/*
 * Holds what one tab shows and passes visible changes on to the bar that holds it. The setters
 * here end in changed(), which makes the bar refresh its cells; without a bar the values are just
 * kept until one reads them.
 */
#include "platform/ui/TabBarItem.h"

#include "platform/ui/TabBar.h"

namespace ui {

TabBarItem::TabBarItem(std::string title, std::shared_ptr<Image> image, long tag)
    : m_title(std::move(title))
    , m_image(std::move(image))
    , m_tag(tag)
{
}

TabBarItem::TabBarItem(std::string title, std::shared_ptr<Image> image, std::shared_ptr<Image> selectedImage)
    : m_title(std::move(title))
    , m_image(std::move(image))
    , m_selectedImage(std::move(selectedImage))
{
}

void TabBarItem::changed()
{
    if (m_bar)
        m_bar->itemChanged();
}

void TabBarItem::setTitle(std::string title)
{
    m_title = std::move(title);
    changed();
}

void TabBarItem::setImage(std::shared_ptr<Image> image)
{
    m_image = std::move(image);
    changed();
}

void TabBarItem::setSelectedImage(std::shared_ptr<Image> image)
{
    m_selectedImage = std::move(image);
    changed();
}

void TabBarItem::setImageRenderingMode(ImageRenderingMode mode)
{
    m_renderingMode = mode;
    changed();
}

void TabBarItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    changed();
}

void TabBarItem::setTitleTextAttributes(TitleTextAttributes attributes, unsigned state)
{
    // The mask leaves two possible keys, normal and selected; other state bits are dropped.
    m_titleAttributes[state & ControlStateSelected] = std::move(attributes);
    changed();
}

TitleTextAttributes TabBarItem::titleTextAttributes(unsigned state) const
{
    // The selected look is laid over the normal one field by field: normal red with a 12 point
    // font and selected blue without a font give blue in the 12 point font.
    TitleTextAttributes result;
    if (auto normal = m_titleAttributes.find(ControlStateNormal); normal != m_titleAttributes.end())
        result = normal->second;
    if (state & ControlStateSelected)
        if (auto selected = m_titleAttributes.find(ControlStateSelected); selected != m_titleAttributes.end()) {
            if (selected->second.color)
                result.color = selected->second.color;
            if (selected->second.font)
                result.font = selected->second.font;
        }
    return result;
}

} // namespace ui
