#include "rules/Decimal.h"

#include <algorithm>

namespace wyrmholt {

namespace {

int compareMagnitudes(const Decimal &a, const Decimal &b)
{
    if (a.isZero() || b.isZero())
        return int(!a.isZero()) - int(!b.isZero());
    if (a.leadingExponent() != b.leadingExponent())
        return a.leadingExponent() < b.leadingExponent() ? -1 : 1;
    // The first digits stand at the same power, and neither has trailing
    // zeros: the digits compare as texts do.
    return a.significantDigits().compare(b.significantDigits());
}

} // namespace

Decimal::Decimal(bool negative, std::string_view digits, std::int64_t exponent)
    : m_negative(negative), m_digits(digits), m_exponent(exponent)
{
    normalize();
}

void Decimal::normalize()
{
    const std::size_t first = m_digits.find_first_not_of('0');
    if (first == std::string::npos) {
        *this = Decimal();
        return;
    }
    const std::size_t last = m_digits.find_last_not_of('0');
    m_exponent += std::int64_t(m_digits.size() - 1 - last);
    m_digits.erase(last + 1);
    m_digits.erase(0, first);
}

std::int64_t Decimal::leadingExponent() const
{
    return isZero() ? 0 : m_exponent + std::int64_t(m_digits.size()) - 1;
}

int Decimal::digitAt(std::int64_t power) const
{
    if (power < m_exponent || power > leadingExponent())
        return 0;
    return m_digits[std::size_t(leadingExponent() - power)] - '0';
}

Decimal Decimal::roundedToSignificantDigits(std::size_t count) const
{
    if (m_digits.size() <= count)
        return *this;
    Decimal rounded;
    rounded.m_negative = m_negative;
    rounded.m_digits = m_digits.substr(0, count);
    rounded.m_exponent = m_exponent + std::int64_t(m_digits.size() - count);
    if (m_digits[count] >= '5') {
        std::size_t i = count;
        for (; i > 0 && rounded.m_digits[i - 1] == '9'; --i)
            rounded.m_digits[i - 1] = '0';
        if (i == 0)
            rounded.m_digits.insert(rounded.m_digits.begin(), '1');
        else
            ++rounded.m_digits[i - 1];
    }
    rounded.normalize();
    return rounded;
}

Decimal Decimal::operator-() const
{
    Decimal negated = *this;
    negated.m_negative = !isZero() && !m_negative;
    return negated;
}

// Digit by digit from the lowest power that either has, as on paper.
Decimal Decimal::sumOfMagnitudes(const Decimal &a, const Decimal &b, bool negative)
{
    const std::int64_t lowest = std::min(a.m_exponent, b.m_exponent);
    const std::int64_t highest = std::max(a.leadingExponent(), b.leadingExponent()) + 1;
    Decimal sum;
    sum.m_negative = negative;
    sum.m_exponent = lowest;
    sum.m_digits.assign(std::size_t(highest - lowest + 1), '0');
    int carry = 0;
    for (std::int64_t power = lowest; power <= highest; ++power) {
        const int digit = a.digitAt(power) + b.digitAt(power) + carry;
        carry = digit / 10;
        sum.m_digits[std::size_t(highest - power)] = char('0' + digit % 10);
    }
    sum.normalize();
    return sum;
}

Decimal Decimal::differenceOfMagnitudes(const Decimal &larger, const Decimal &smaller, bool negative)
{
    const std::int64_t lowest = std::min(larger.m_exponent, smaller.m_exponent);
    const std::int64_t highest = larger.leadingExponent();
    Decimal difference;
    difference.m_negative = negative;
    difference.m_exponent = lowest;
    difference.m_digits.assign(std::size_t(highest - lowest + 1), '0');
    int borrow = 0;
    for (std::int64_t power = lowest; power <= highest; ++power) {
        int digit = larger.digitAt(power) - smaller.digitAt(power) - borrow;
        borrow = digit < 0 ? 1 : 0;
        digit += 10 * borrow;
        difference.m_digits[std::size_t(highest - power)] = char('0' + digit);
    }
    difference.normalize();
    return difference;
}

Decimal operator+(const Decimal &a, const Decimal &b)
{
    if (b.isZero())
        return a;
    if (a.isZero())
        return b;
    if (a.m_negative == b.m_negative)
        return Decimal::sumOfMagnitudes(a, b, a.m_negative);
    const int order = compareMagnitudes(a, b);
    if (order == 0)
        return Decimal();
    return order > 0 ? Decimal::differenceOfMagnitudes(a, b, a.m_negative)
                     : Decimal::differenceOfMagnitudes(b, a, b.m_negative);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    return a + -b;
}

int Decimal::compare(const Decimal &a, const Decimal &b)
{
    if (a.m_negative != b.m_negative)
        return a.m_negative ? -1 : 1;
    const int magnitudes = compareMagnitudes(a, b);
    return a.m_negative ? -magnitudes : magnitudes;
}

} // namespace wyrmholt
