#pragma once
// A decimal view of a number, used where Oracle's NUMBER arithmetic is decimal and a double's
// binary value would round the wrong way (ROUND(2.675, 2) is 2.68 in Oracle). A double enters
// through its shortest round-trip text, which is the decimal the user wrote or saw.

#include <cstdint>
#include <optional>
#include <string>

namespace base {

struct Decimal {
    bool negative = false;
    // Significant digits, no leading or trailing zeros; empty for zero.
    std::string digits;
    // Value = 0.<digits> x 10^exponent, i.e. the count of digits before the decimal point.
    int exponent = 0;

    // Oracle's NUMBER holds magnitudes from 1E-130 up to, not including, 1E126: in this form an
    // exponent from -129 to 126.
    static constexpr int kSmallestExponent = -129;
    static constexpr int kLargestExponent = 126;

    // A double keeps 15 significant digits (what a double holds reliably), so 0.1 + 0.2 reads
    // as 0.3, as Oracle's decimal NUMBER would have it. Throws ValueError (kNumericOverflow) for an
    // infinite or NaN value, which only an overflow produces.
    static Decimal fromDouble(double value);
    // From digit characters ('0'..'9') with the decimal point after `exponent` of them.
    static Decimal fromParts(bool negative, std::string digits, int exponent);
    static Decimal fromInteger(std::int64_t value);

    bool isZero() const { return digits.empty(); }
    // True when the value has no fraction.
    bool isIntegral() const { return static_cast<int>(digits.size()) <= exponent || isZero(); }

    // Rounds half away from zero to `decimals` places (negative: to tens, hundreds ...).
    void round(int decimals);
    // Rounds to `decimals` places, a tie to the even digit: 2.345 gives 2.34, 2.355 gives 2.36.
    void roundHalfEven(int decimals);
    // Truncates toward zero to `decimals` places.
    void truncate(int decimals);

    // The nearest double. Throws ValueError (kNumericOverflow) when the value is beyond NUMBER's
    // range; one too small for NUMBER is 0, as Oracle stores it.
    double toDouble() const;
    // The value as a 64-bit integer, when it is integral and fits.
    std::optional<std::int64_t> toInteger() const;

    // Digit at the given place: place 0 is units, 1 tens, -1 tenths ('0' outside the digits).
    char digitAt(int place) const;

  private:
    void normalize();
    void roundAt(int decimals, bool halfEven);
};

}  // namespace base
