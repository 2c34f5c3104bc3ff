/*
 * Turns a style and a locale into one ICU formatter, built in the constructor and only read by
 * string() afterwards. The locale is applied last, once the style's settings are complete.
 */
#include "platform/foundation/NumberFormatter.h"

#include <unicode/dcfmtsym.h>
#include <unicode/numberformatter.h>

namespace foundation {

namespace number = icu::number;

struct NumberFormatter::Impl {
    // ICU's localized formatter is immutable and safe to use from several threads at once.
    number::LocalizedNumberFormatter formatter;
};

NumberFormatter::NumberFormatter(const Style& style, std::string_view localeIdentifier)
{
    icu::Locale locale = localeIdentifier.empty() ? icu::Locale::getDefault()
                                                  : icu::Locale(std::string(localeIdentifier).c_str());
    // Rounding modes differ only on ties: with no fraction digits, 2.5 gives 2 under HalfEven and
    // 3 under HalfAwayFromZero.
    auto settings = number::NumberFormatter::with()
        .integerWidth(number::IntegerWidth::zeroFillTo(style.minimumIntegerDigits))
        .precision(number::Precision::minMaxFraction(style.minimumFractionDigits, style.maximumFractionDigits))
        .roundingMode(style.rounding == Rounding::HalfAwayFromZero ? UNUM_ROUND_HALFUP : UNUM_ROUND_HALFEVEN)
        .grouping(style.usesGroupingSeparator ? UNUM_GROUPING_AUTO : UNUM_GROUPING_OFF);
    // The override starts from the locale's own symbols, so only the decimal separator changes. If
    // ICU cannot load them, the locale's separator stays.
    if (!style.decimalSeparator.empty()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::DecimalFormatSymbols symbols(locale, status);
        if (U_SUCCESS(status)) {
            symbols.setSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol,
                              icu::UnicodeString::fromUTF8(style.decimalSeparator));
            settings = settings.symbols(symbols);
        }
    }
    m_impl = std::make_unique<Impl>(Impl{settings.locale(locale)});
}

// Defaulted here, where Impl is complete, because unique_ptr must be able to delete it. A
// moved-from formatter holds no Impl, so string() must not be called on it.
NumberFormatter::~NumberFormatter() = default;
NumberFormatter::NumberFormatter(NumberFormatter&&) noexcept = default;
NumberFormatter& NumberFormatter::operator=(NumberFormatter&&) noexcept = default;

std::string NumberFormatter::string(double number) const
{
    UErrorCode status = U_ZERO_ERROR;
    auto formatted = m_impl->formatter.formatDouble(number, status);
    std::string result;
    if (U_FAILURE(status))
        return result;
    formatted.toString(status).toUTF8String(result);
    return result;
}

} // namespace foundation
