#pragma once
// The card of one promotion in both promotion grids: picture (with a spinner while it loads),
// title, description, the shop, and the promotion price beside the ordinary price. Its layout is
// driven by constraint values and priorities that the card's setters change: the picture height,
// the two boxes side by side or one centred, and their width limits; layoutSubviews reads them
// (no solver: of two placings, the one whose constraints have the higher priority wins). Its views
// come from the interface file "PromoCell". Main thread only.

#include "platform/foundation/Value.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {
class ActivityIndicatorView;
class ImageView;
class Label;
}

class PromoCell : public ui::CollectionViewCell {
public:
    static constexpr const char* ReuseIdentifier = "PromoCell";

    // A constraint as the layout reads it: its value and how much it matters.
    struct Constraint {
        double constant = 0;
        double priority = 1000;
    };

    // Placing within the card, top to bottom; the fixed parts add up to 140 on a phone.
    static constexpr double Margin = 8;
    static constexpr double PictureTop = 8;
    static constexpr double TitleTop = 10;    // below the picture
    static constexpr double SubtitleTop = 4;  // below the title
    static constexpr double LocationTop = 10; // below the description
    static constexpr double LocationHeight = 20;
    static constexpr double PricesTop = 10; // below the shop line
    static constexpr double PriceHeight = 58;
    static constexpr double PriceGap = 8;

    explicit PromoCell(ui::Rect frame = {});
    ~PromoCell() override;

    // The first top-level view of the interface file "PromoCell" (registered on first use).
    static std::shared_ptr<PromoCell> loadFromNib(ui::Responder* owner = nullptr);
    // Texts of the price boxes, and the card's shadow.
    void awakeFromNib();

    // Title and description without HTML tags and with entities replaced; without a shop name the
    // shop line closes (its icon 1 pt high, the label hidden).
    void setTitle(std::string_view title, std::string_view subtitle, std::optional<std::string_view> location);
    // Values as stored: a price that is absent, not text, empty or "-" (once cleaned) is missing.
    void setNowPrice(const foundation::Value& nowPrice, const foundation::Value& beforePrice);

    // HTML tags removed and entities replaced.
    static std::string cleanText(std::string_view text);
    static bool isMissingPrice(const foundation::Value& price);
    // The width limit w of one price box: 106 on a tablet, (screen width − 44) / 2 on a phone.
    static double priceBoxWidth();

    // The picture this card shows (its address's path as listed); set by the grid that fills it.
    const std::string& imageKey() const { return m_imageKey; }
    void setImageKey(std::string key) { m_imageKey = std::move(key); }

    void prepareForReuse() override;
    void layoutSubviews() override;

    // Outlets (set by the interface file).
    std::shared_ptr<ui::ImageView> imgView;
    std::shared_ptr<ui::ActivityIndicatorView> activity;
    std::shared_ptr<ui::Label> titleLabel, subtitleLabel, locationLabel;
    std::shared_ptr<ui::View> locationIcon;
    std::shared_ptr<ui::View> nowView, beforeView;
    std::shared_ptr<ui::Label> nowLabel, nowPriceLabel, beforeLabel, beforePriceLabel;
    Constraint imgHeightConstraint{150, 1000};
    Constraint nowCenterConstraint{0, 900}, beforeCenterConstraint{0, 900};
    Constraint leftPriceConstraint{Margin, 950}, middlePriceConstraint{PriceGap, 950}, rightPriceConstraint{Margin, 950};
    Constraint nowMaxWidthConstraint{138, 1000}, beforeMaxWidthConstraint{138, 1000};
    Constraint locationIconHeightConstraint{16, 1000};

    // Whether layout has been asked for since the constraints changed.
    bool needsUpdateConstraints() const { return m_needsUpdateConstraints; }
    void setNeedsUpdateConstraints();

private:
    void layoutPrices(double top, double width);

    std::string m_imageKey;
    bool m_needsUpdateConstraints = false;
};

void registerPromoCellNib();
