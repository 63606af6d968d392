#include "platform/base/Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/base/ValueError.h"

namespace base {

Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value)) throw ValueError(kNumericOverflow);
    Decimal d;
    // Scientific form with 15 significant digits, e.g. "-2.67500000000000e+00"; the longest,
    // "-1.79769313486232e+308", takes 22 characters.
    char buffer[32];
    // Precision 14 counts the digits after the point, so 15 in all: 2.675 becomes
    // 2.67500000000000e+00.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::size_t pos = 0;
    if (text[pos] == '-') {
        d.negative = true;
        ++pos;
    }
    const std::size_t e = text.find('e');
    for (std::size_t i = pos; i < e; ++i)
        if (text[i] != '.') d.digits += text[i];
    int power = 0;
    const char* first = text.data() + e + 1;
    // std::from_chars does not accept a leading plus sign, so it is skipped by hand.
    if (*first == '+') ++first;
    std::from_chars(first, text.data() + text.size(), power);
    // The text has one digit before the point, while this form has none, hence the extra power:
    // 2.675 is stored as 0.2675 x 10^1.
    d.exponent = power + 1;
    d.normalize();
    return d;
}

Decimal Decimal::fromParts(bool negative, std::string digits, int exponent) {
    Decimal d;
    d.negative = negative;
    d.digits = std::move(digits);
    d.exponent = exponent;
    d.normalize();
    return d;
}

Decimal Decimal::fromInteger(std::int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Through unsigned so that the minimum value negates without overflow.
    std::uint64_t magnitude =
        d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    d.digits = std::to_string(magnitude);
    d.exponent = static_cast<int>(d.digits.size());
    d.normalize();
    return d;
}

// Dropping a leading zero moves the point, so the exponent falls with it; trailing zeros carry no
// value. Zero gets a single form, without sign, so -0.0 and a negative value rounded away both end
// as plain zero.
void Decimal::normalize() {
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    digits.erase(0, lead);
    exponent -= static_cast<int>(lead);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) {
        negative = false;
        exponent = 0;
    }
}

void Decimal::round(int decimals) {
    roundAt(decimals, false);
}

void Decimal::roundHalfEven(int decimals) {
    roundAt(decimals, true);
}

void Decimal::roundAt(int decimals, bool halfEven) {
    // The number of leading digits that survive. For 2.675 at 2 places it is 1 + 2 = 3 of the
    // digits 2675, and the next digit, 5, decides the rounding.
    const long keep = static_cast<long>(exponent) + decimals;
    if (keep >= static_cast<long>(digits.size())) return;
    // The value is below a tenth of the rounding unit, so it is zero under either rule: 0.04 at 0
    // places has keep = -1.
    if (keep < 0) {
        digits.clear();
        normalize();
        return;
    }
    const char first = digits[static_cast<std::size_t>(keep)];
    bool up = first >= '5';
    // Digits are kept without trailing zeros: a '5' that is the last digit is an exact tie.
    if (halfEven && first == '5' && static_cast<std::size_t>(keep) + 1 == digits.size()) {
        // With no digit kept, the one before the tie is an implied 0, which is even, so 0.5 goes
        // to 0.
        const char last = keep == 0 ? '0' : digits[static_cast<std::size_t>(keep) - 1];
        up = (last - '0') % 2 == 1;
    }
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        long i = keep - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // The carry ran past the first digit, so the number gains one: 9.99 at 1 place goes from
        // 99 to 00 to 100 with exponent 2, which is 10.
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    normalize();
}

void Decimal::truncate(int decimals) {
    const long keep = static_cast<long>(exponent) + decimals;
    if (keep >= static_cast<long>(digits.size())) return;
    // The sign plays no part in cutting digits, so -2.679 at 2 places gives -2.67.
    digits.resize(keep < 0 ? 0 : static_cast<std::size_t>(keep));
    normalize();
}

double Decimal::toDouble() const {
    if (isZero() || exponent < kSmallestExponent) return 0.0;
    if (exponent > kLargestExponent) throw ValueError(kNumericOverflow);
    // The text is parsed by std::from_chars, which ignores the locale and so always reads the
    // point as the decimal separator.
    std::string text = negative ? "-0." : "0.";
    text += digits;
    text += 'e';
    text += std::to_string(exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<std::int64_t> Decimal::toInteger() const {
    if (!isIntegral()) return std::nullopt;
    if (isZero()) return 0;
    // Twenty or more digits cannot fit. The limit also bounds the zeros appended below, and any 19
    // digits fit the unsigned magnitude.
    if (exponent > 19) return std::nullopt;
    std::string text = digits;
    text.append(static_cast<std::size_t>(exponent) - digits.size(), '0');
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec != std::errc()) return std::nullopt;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        // The negative range reaches one further than the positive, so the minimum 64-bit value is
        // accepted; the unsigned subtraction then negates it without overflow.
        if (magnitude > kMax + 1) return std::nullopt;
        return static_cast<std::int64_t>(0 - magnitude);
    }
    if (magnitude > kMax) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

char Decimal::digitAt(int place) const {
    // The first digit stands at place exponent - 1. For 2.675, place -2 gives index 1 - 1 + 2 = 2,
    // the digit 7.
    const long index = static_cast<long>(exponent) - 1 - place;
    if (index < 0 || index >= static_cast<long>(digits.size())) return '0';
    return digits[static_cast<std::size_t>(index)];
}

}  // namespace base
