#pragma once
// What the phone and tablet promotion grids share: the promotions shown (as the store lists them),
// each card's size from its texts and picture height, filling a PromoCell (a cached picture shows at
// once and the server is asked whether it changed), and the picture heights learnt as pictures
// arrive. Heights are kept by the promotion's picture path, so a new list or another order never
// gives a card a height measured for another picture; a picture arriving late changes only a card
// that still shows it, and then the item of that picture is reloaded; a picture the server changed
// is measured again. Main thread only; make it with std::make_shared (picture loads hold it
// weakly). The collection view is not owned.

#include "core/Promotion.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Font.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class PromoCell;

class PromotionGrid : public std::enable_shared_from_this<PromotionGrid> {
public:
    struct Metrics {
        double itemWidth;      // the card's width
        double defaultPicture; // picture height until the picture has come
        double pictureWidth;   // the width pictures are scaled to
        double pictureCap;     // the tallest picture
        double textWidth;      // title and description wrap within it
        double fixedHeight;    // everything but picture and texts
        bool deferPictureResult; // measure an arrived picture in a later turn of the main loop
    };
    // Cards of the screen's width less 20 (picture 36 narrower, at most 170 high).
    static Metrics phone();
    // Cards of 236 with 220 pt pictures at most 132 high.
    static Metrics tablet();

    explicit PromotionGrid(Metrics metrics);

    const Metrics& metrics() const { return m_metrics; }
    void setCollectionView(ui::CollectionView* collectionView) { m_collectionView = collectionView; }

    const std::vector<PromotionRef>& data() const { return m_data; }
    void setData(std::vector<PromotionRef> data);
    // Takes every stored promotion; whether there is any.
    bool loadFromStore();

    // Picture height by picture path (`imageurl`).
    const std::map<std::string, double>& imageHeightDict() const { return m_imageHeights; }
    std::map<std::string, double>& imageHeightDict() { return m_imageHeights; }

    int numberOfItems() const { return int(m_data.size()); }
    ui::Size sizeForItem(int item) const;
    std::shared_ptr<PromoCell> cellForItem(ui::CollectionView& collectionView, ui::IndexPath indexPath);

    // A text's height without its HTML, wrapped within the width, two lines at most; 0 when empty.
    static double textHeight(std::string_view text, const ui::Font& font, double width);
    // The picture scaled to the width, at most the cap; 0 for no picture.
    static double pictureHeight(const ui::Image* image, double width, double cap);
    // Scheme, host and port of the configured web site, to which picture paths are appended; empty
    // when it is no http(s) address or carries a login.
    static std::string webSiteAddress();
    // Where a promotion's picture is fetched from: an `imageurl` that is a whole web address as it
    // is, a path on the web site (see PictureAddress).
    static std::string pictureURL(std::string_view imageurl);

private:
    // A picture of a card came (or failed): its spinner stops at once, the rest (measuring the card)
    // follows at once or, where the metrics say, a turn of the main loop later.
    void pictureHandled(const std::shared_ptr<PromoCell>& cell, const std::string& key, std::optional<double> stored,
                        bool swapped, std::shared_ptr<ui::Image> image);
    void pictureArrived(const std::shared_ptr<PromoCell>& cell, const std::string& key, std::optional<double> stored,
                        const ui::Image* image);

    Metrics m_metrics;
    ui::CollectionView* m_collectionView = nullptr;
    std::vector<PromotionRef> m_data;
    std::map<std::string, double> m_imageHeights;
    // Pictures the server replaced since the data was set.
    std::set<std::string> m_swapped;
};
