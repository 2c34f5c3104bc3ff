#pragma once
// The tablet's allowance row: the slots as its interface file places them, captions on one line
// and pictures at one and a half times their size. Main thread only.

#include "shopping/QuotasTableViewCell.h"

class iPadQuotasTableViewCell : public QuotasTableViewCell {
public:
    static constexpr double PictureScale = 1.5;

    // The first top-level cell of the interface file "iPadQuotasTableViewCell"; nullptr when none.
    static std::shared_ptr<iPadQuotasTableViewCell> quotasTableViewCell();

    // The interface file's slots stay where they are.
    void changeWidhtForLastElement() override {}
    void layoutSubviews() override;

protected:
    void didShowQuotasItem() override;
};

// The builder of the interface file "iPadQuotasTableViewCell".
void registerIPadQuotasTableViewCellNib();
