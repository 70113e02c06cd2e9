#pragma once

#include <QString>

// The texts of the failures for a number that does not read, spelled out once
// for the tests and the fuzz targets, so that both check the program's texts
// rather than repeat them. The quoting is a model of its own, apart from the
// program's: whole up to 200 characters, a surrogate pair counting as one;
// otherwise the first 200 of them and "…". Qt Core alone, as the fuzz targets
// link nothing else.

inline QString quotedText(const QString &text)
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

inline QString integerFailure(const QString &text)
{
    return u'\'' + quotedText(text) + QStringLiteral("' is not a valid integer value");
}

inline QString decimalFailure(const QString &text)
{
    return u'\'' + quotedText(text) + QStringLiteral("' is not a valid floating point value");
}
