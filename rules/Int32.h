#pragma once

#include <cstdint>

// The rules compute in 32-bit two's complement and wrap on overflow. Going
// through unsigned arithmetic keeps that well defined.
namespace wyrmholt::int32 {

constexpr std::int32_t fromBits(std::uint32_t bits)
{
    return static_cast<std::int32_t>(bits);
}
constexpr std::uint32_t bits(std::int32_t v)
{
    return static_cast<std::uint32_t>(v);
}

constexpr std::int32_t add(std::int32_t a, std::int32_t b)
{
    return fromBits(bits(a) + bits(b));
}
constexpr std::int32_t sub(std::int32_t a, std::int32_t b)
{
    return fromBits(bits(a) - bits(b));
}
constexpr std::int32_t mul(std::int32_t a, std::int32_t b)
{
    return fromBits(bits(a) * bits(b));
}

// Truncates toward zero; the divisors used by the rules are small positive constants.
constexpr std::int32_t div(std::int32_t a, std::int32_t positiveDivisor)
{
    return a / positiveDivisor;
}

} // namespace wyrmholt::int32
