#pragma once

#include "rules/Decimal.h"

#include <QLocale>
#include <QString>
#include <QStringView>
#include <cstdint>

// Numbers as the windows and catalogues show them: whole and decimal numbers
// read from their text, and decimal numbers written as text.
namespace wyrmholt {

// Reads a shown number: leading spaces, then an optional sign and decimal
// digits within 32 bits, or "$" and hexadecimal digits of up to 32 bits taken
// as two's complement, in both cases up to the end of the text.
// Throws Failure "'<text>' is not a valid integer value" for anything else.
std::int32_t readInteger(const QString &text);

// Reads a price or a purse, exactly: optional spaces, an optional sign,
// decimal digits with at most one decimal separator (the locale's, or "."), at
// least one digit, an optional exponent ("E" or "e", an optional sign,
// digits), optional spaces. Throws Failure "'<text>' is not a valid floating
// point value" for anything else, and for a value too large or too small for
// a double (one that a double would hold as infinity, or as zero though it
// is not), which the program has always refused.
Decimal readDecimal(QStringView text);

// The shortest general form of the value rounded to 15 significant digits, a
// half away from zero, with the locale's decimal separator: fixed notation
// from 0.0001 up to below 1E15, otherwise a mantissa and "E" with the
// exponent ("1E-5", "1.5E15").
QString writeDecimal(const Decimal &value);

// Makes `locale` the default locale, as QLocale::setDefault does, and the
// one whose decimal separator numbers are read and written with: the
// separator is looked up once, here, and not on every number. The program
// takes the default from the user's settings; whatever changes it afterwards
// changes it through this, from the thread that reads numbers.
void setDefaultLocale(const QLocale &locale);

} // namespace wyrmholt
