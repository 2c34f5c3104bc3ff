#pragma once
// One item of a collection view: a content view for the item's own subviews, filling the cell, and
// the reuse hook a collection calls before it hands a cell out again. Main thread only.

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {

class CollectionViewCell : public View {
public:
    explicit CollectionViewCell(Rect frame = {}, std::string reuseIdentifier = {});

    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    View* contentView() const { return m_contentView.get(); }

    // Called before the cell shows another item; subclasses clear what the last item left.
    virtual void prepareForReuse() {}

private:
    std::string m_reuseIdentifier;
    std::shared_ptr<View> m_contentView;
};

} // namespace ui
