#pragma once

#include <QString>
#include <stdexcept>

namespace wyrmholt {

// A rule that cannot go on throws this with the exact text the user is shown;
// the window layer catches it at the edge of every event handler.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text) {}

    const QString &text() const noexcept { return m_text; }

private:
    QString m_text;
};

} // namespace wyrmholt
