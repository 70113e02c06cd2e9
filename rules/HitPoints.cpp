#include "rules/HitPoints.h"

#include "rules/Int32.h"
#include "rules/NumberText.h"

namespace wyrmholt {

namespace {

QString adjustedPart(const QString &constitutionText)
{
    const qsizetype rolledPart = constitutionText.indexOf(QStringLiteral(" ("));
    return rolledPart < 0 ? constitutionText : constitutionText.left(rolledPart);
}

// Thieves, mages and priests: +1 for exactly "15", +2 from 17 up; 16 gives nothing.
std::int32_t bonusDie(std::int32_t base, const QString &constitution)
{
    if (constitution == u"15")
        return base + 1;
    if (readInteger(constitution) >= 17)
        return base + 2;
    return base;
}

} // namespace

std::int32_t hitDie(CharClass charClass, const QString &constitutionText)
{
    const QString constitution = adjustedPart(constitutionText);
    switch (charClass) {
    case CharClass::Fighter: {
        static const QStringList bonusTexts{QStringLiteral("15"), QStringLiteral("16"), QStringLiteral("17"),
                                            QStringLiteral("18"), QStringLiteral("19")};
        const qsizetype found = bonusTexts.indexOf(constitution);
        return found < 0 ? 10 : 11 + std::int32_t(found);
    }
    case CharClass::Thief: return bonusDie(6, constitution);
    case CharClass::Mage: return bonusDie(4, constitution);
    case CharClass::Priest: return bonusDie(8, constitution);
    }
    return 10;
}

HitPointOutcome drawHitPoints(Character &c)
{
    if (c.constitution.isEmpty())
        return HitPointOutcome::NothingRolledYet;
    const std::int32_t die = hitDie(c.charClass, c.constitution);
    const std::int32_t level = c.levelNumber();
    const std::int32_t draw = c.random->drawBelow(die);
    c.hitPoints = QString::number(int32::add(int32::mul(level, draw), 1));
    return HitPointOutcome::Rolled;
}

HitPointOutcome rollHitPoints(Character &c)
{
    c.random->reseedFromClock();
    return drawHitPoints(c);
}

} // namespace wyrmholt
