#pragma once

#include <QString>
#include <cstdint>

namespace wyrmholt {

// Reads a shown number: leading spaces, then an optional sign and decimal
// digits within 32 bits, or "$" and hexadecimal digits of up to 32 bits taken
// as two's complement, in both cases up to the end of the text.
// Throws Failure "'<text>' is not a valid integer value" for anything else.
std::int32_t readInteger(const QString &text);

QString integerFailureText(const QString &text);

} // namespace wyrmholt
