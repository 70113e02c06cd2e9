#include "catalogue/PartyNames.h"

#include "catalogue/CatalogueFile.h"
#include "rules/Failure.h"

#include <numeric>
#include <utility>

namespace wyrmholt {

namespace {

// Sets the names' draws apart from the characters' own, which start from the
// seed itself.
constexpr std::uint32_t namesStream = 0x6e616d65;

} // namespace

PartyNames::PartyNames(const QString &fileName, std::shared_ptr<RandomSource> random, std::optional<std::uint32_t> seed)
    : m_names(loadCatalogue(fileName)), m_random(std::move(random))
{
    m_names.removeAll(QString());
    if (m_names.isEmpty())
        throw Failure(QStringLiteral("No names in %1").arg(quotedInFailure(fileName)));
    if (seed)
        m_random->seedWith(*seed ^ namesStream);
    else
        m_random->reseedUniquely();
}

QString PartyNames::next()
{
    if (m_left.empty()) {
        m_left.resize(std::size_t(m_names.size()));
        std::iota(m_left.begin(), m_left.end(), qsizetype{0});
    }
    const auto picked = std::size_t(m_random->drawBelow(std::int32_t(m_left.size())));
    const QString name = m_names[m_left[picked]];
    m_left[picked] = m_left.back();
    m_left.pop_back();
    return name;
}

} // namespace wyrmholt
