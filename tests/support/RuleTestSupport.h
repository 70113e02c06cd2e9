#pragma once

#include "rules/Character.h"
#include "rules/Failure.h"

#include <QMetaType>
#include <QString>
#include <optional>

// The text of the Failure that the step throws, or none when it goes through.
template <typename Step>
std::optional<QString> failureOf(Step &&step)
{
    try {
        step();
    } catch (const wyrmholt::Failure &failure) {
        return failure.text();
    }
    return std::nullopt;
}

// The texts of the failures for a number that does not read, spelled out here
// once so that the tests check the program's texts rather than repeat them.
inline QString integerFailure(const QString &text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

inline QString decimalFailure(const QString &text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

// The character's choices as columns of data-driven tests.
Q_DECLARE_METATYPE(wyrmholt::Race)
Q_DECLARE_METATYPE(wyrmholt::CharClass)
Q_DECLARE_METATYPE(wyrmholt::LawAxis)
Q_DECLARE_METATYPE(wyrmholt::MoralAxis)
