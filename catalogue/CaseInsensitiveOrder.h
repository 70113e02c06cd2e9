#pragma once

#include <QStringList>
#include <QStringView>

namespace wyrmholt {

// The order of QString::compare ignoring case, which folds one unit at a time
// and compares the folded values: what the C locale's collation does. Below
// zero when a comes first, zero when they are equal, above zero otherwise.
// It folds ASCII itself and leaves only the rest, from the first other unit
// on, to QString::compare: several times quicker for the usual catalogue
// (docs/performance.md, "Catalogue showing").
int compareIgnoringCase(QStringView a, QStringView b);

// Sorts the lines in the order of compareIgnoringCase; lines that compare
// equal keep their order. Most pairs are told apart by their first eight
// units alone, packed into one number per line, so that most comparisons
// touch neither the texts nor the locale.
void sortIgnoringCase(QStringList &lines);

} // namespace wyrmholt
