#pragma once

#include "rules/Character.h"
#include "rules/Failure.h"
#include "support/NumberFailureTexts.h"

#include <QMetaType>
#include <QString>
#include <optional>

// What the tests of the rules share: the failure a step throws, the texts of
// the number failures, and the character's choices as columns of tables.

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

// The character's choices as columns of data-driven tests.
Q_DECLARE_METATYPE(wyrmholt::Race)
Q_DECLARE_METATYPE(wyrmholt::CharClass)
Q_DECLARE_METATYPE(wyrmholt::LawAxis)
Q_DECLARE_METATYPE(wyrmholt::MoralAxis)
