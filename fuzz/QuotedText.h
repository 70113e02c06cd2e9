#pragma once

// The fuzz targets' own model of how a failure quotes an outside text: whole
// up to 200 characters, a surrogate pair counting as one; otherwise the
// first 200 of them and "…". The failure texts for numbers quote it so.

#include <QString>

inline QString expectedQuote(const QString &text)
{
    int characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate always begins a character, so a low one after it ends that character.
        if (i > 0 && text[i].isLowSurrogate() && text[i - 1].isHighSurrogate())
            continue;
        if (characters == 200)
            return text.left(i) + QChar(0x2026);
        ++characters;
    }
    return text;
}

// The texts of the failures for a number that does not read.
inline QString expectedIntegerFailure(const QString &text)
{
    return u'\'' + expectedQuote(text) + QStringLiteral("' is not a valid integer value");
}

inline QString expectedDecimalFailure(const QString &text)
{
    return u'\'' + expectedQuote(text) + QStringLiteral("' is not a valid floating point value");
}
