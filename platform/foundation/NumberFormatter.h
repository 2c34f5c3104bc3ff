#pragma once
// Writes numbers as text with fixed digit counts, separator and rounding, through ICU.
// Immutable after construction and thread-safe: one instance may serve every thread.

#include <memory>
#include <string>
#include <string_view>

namespace foundation {

class NumberFormatter {
public:
    enum class Rounding { HalfEven, HalfAwayFromZero };

    struct Style {
        int minimumIntegerDigits = 1;
        int minimumFractionDigits = 0;
        int maximumFractionDigits = 3;
        std::string decimalSeparator; // empty: the locale's own
        Rounding rounding = Rounding::HalfEven;
        bool usesGroupingSeparator = false;
    };

    // An empty locale identifier means the device's locale (from LANG / LC_ALL).
    explicit NumberFormatter(const Style& style, std::string_view localeIdentifier = {});
    ~NumberFormatter();
    NumberFormatter(NumberFormatter&&) noexcept;
    NumberFormatter& operator=(NumberFormatter&&) noexcept;

    std::string string(double number) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace foundation
