#pragma once

#include "rules/RandomSource.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace wyrmholt {

// Names for a party, one for each character, drawn from the lines of a file.
class PartyNames {
public:
    // Reads the file as a catalogue is read (loadCatalogue), its empty lines
    // skipped, and seeds `random` with a number made from `seed`, or from a
    // source that differs on every call when there is none. The names have a
    // generator of their own so that naming a party changes none of its
    // characters. Throws Failure when the file cannot be read or holds no
    // name.
    PartyNames(const QString &fileName, std::shared_ptr<RandomSource> random, std::optional<std::uint32_t> seed);

    // A name drawn with equal chance among those not given yet; once every
    // one has been given, among all of them again.
    QString next();

private:
    QStringList m_names;
    // The indexes of the names not given in this round.
    std::vector<qsizetype> m_left;
    std::shared_ptr<RandomSource> m_random;
};

} // namespace wyrmholt
