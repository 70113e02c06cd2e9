#include "catalogue/CaseInsensitiveOrder.h"

#include <algorithm>

namespace wyrmholt {

int compareIgnoringCase(QStringView a, QStringView b)
{
    const auto asciiFolded = [](char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit; };
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive);
        if (x != y) {
            const int difference = asciiFolded(x) - asciiFolded(y);
            if (difference != 0)
                return difference;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace wyrmholt
