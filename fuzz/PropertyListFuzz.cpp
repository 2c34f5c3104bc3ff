// Property lists (configuration, user defaults, settings blobs): whatever reads, writes, and
// reads back as the same value of the same types.

#include "fuzz/FuzzSupport.h"

#include "platform/foundation/PropertyList.h"

#include <cmath>

namespace {

using foundation::Value;

// Value's own == takes 1, 1.0 and true as equal and a NaN as unequal to itself; a round trip
// must keep each type, and a NaN stays a NaN.
bool same(const Value& a, const Value& b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Value::Type::Real:
        return (std::isnan(a.doubleValue()) && std::isnan(b.doubleValue())) || a.doubleValue() == b.doubleValue();
    case Value::Type::Array: {
        const auto& left = *a.array();
        const auto& right = *b.array();
        if (left.size() != right.size())
            return false;
        for (std::size_t i = 0; i < left.size(); ++i)
            if (!same(left[i], right[i]))
                return false;
        return true;
    }
    case Value::Type::Dictionary: {
        const auto& left = *a.dictionary();
        const auto& right = *b.dictionary();
        if (left.size() != right.size())
            return false;
        for (auto l = left.begin(), r = right.begin(); l != left.end(); ++l, ++r)
            if (l->first != r->first || !same(l->second, r->second))
                return false;
        return true;
    }
    default:
        return a == b;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto read = foundation::PropertyList::parse(FuzzSupport::text(data, size));
    if (!read)
        return 0;
    auto written = foundation::PropertyList::serialize(*read);
    if (!written)
        FuzzSupport::fail("a list that reads cannot be written: " + written.error().localizedDescription);
    auto again = foundation::PropertyList::parse(*written);
    if (!again)
        FuzzSupport::fail("a written list does not read: " + again.error().localizedDescription + "\n" + *written);
    if (!same(*read, *again))
        FuzzSupport::fail("a written list reads as another value:\n" + *written);
    return 0;
}
