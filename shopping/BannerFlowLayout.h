#pragma once
// The flow layout of a campaign banner collection; it lays out as the plain flow layout does.
// Main thread only.

#include "platform/ui/CollectionViewFlowLayout.h"

class BannerFlowLayout : public ui::CollectionViewFlowLayout {
public:
    void prepareLayout() override;
};
