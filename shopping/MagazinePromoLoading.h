#pragma once
// What the magazine page asks of the application delegate: whether a fetch of the magazine record
// is running now. The app's delegate implements it; the page finds it through the application.
// Main thread only.

class MagazinePromoLoading {
public:
    virtual ~MagazinePromoLoading() = default;
    // True only while a magazine-record fetch runs; its end is posted as "kMagazinePromoLoaded".
    virtual bool loadingMagazinePromo() const = 0;
};
