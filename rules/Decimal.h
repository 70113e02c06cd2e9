#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wyrmholt {

// An exact decimal number: a whole number of any length of digits times a
// power of ten. Money is worked in it, so that a purse of 10 less a price of
// 9.9 leaves exactly 0.1, as the texts say, and not the nearest binary value.
class Decimal {
public:
    // Zero.
    Decimal() = default;

    // The whole number written by `digits` (ASCII digits, leading and trailing
    // zeros allowed, none at all for zero), negated when `negative`, times ten
    // to `exponent`.
    Decimal(bool negative, std::string_view digits, std::int64_t exponent);

    bool isZero() const { return m_digits.empty(); }
    bool isNegative() const { return m_negative; }

    // The significant digits, with neither leading nor trailing zeros; empty
    // for zero.
    const std::string &significantDigits() const { return m_digits; }

    // The power of ten of the first significant digit: 2 for 150, -1 for 0.25.
    // Zero for zero.
    std::int64_t leadingExponent() const;

    // Rounded to at most `count` significant digits, a half away from zero.
    Decimal roundedToSignificantDigits(std::size_t count) const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend bool operator==(const Decimal &a, const Decimal &b) = default;
    friend bool operator<(const Decimal &a, const Decimal &b) { return compare(a, b) < 0; }
    friend bool operator<=(const Decimal &a, const Decimal &b) { return compare(a, b) <= 0; }
    friend bool operator>(const Decimal &a, const Decimal &b) { return compare(a, b) > 0; }
    friend bool operator>=(const Decimal &a, const Decimal &b) { return compare(a, b) >= 0; }

private:
    // Below zero when a is less than b, zero when equal, above when greater.
    // (The program's headers pass through moc, which cannot read <compare>.)
    static int compare(const Decimal &a, const Decimal &b);
    // Drops the leading and trailing zeros, and the sign of zero.
    void normalize();
    static Decimal sumOfMagnitudes(const Decimal &a, const Decimal &b, bool negative);
    static Decimal differenceOfMagnitudes(const Decimal &larger, const Decimal &smaller, bool negative);
    int digitAt(std::int64_t power) const;

    bool m_negative = false;
    std::string m_digits;
    // The power of ten of the last significant digit.
    std::int64_t m_exponent = 0;
};

} // namespace wyrmholt
