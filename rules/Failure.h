#pragma once

#include <QString>
#include <stdexcept>

namespace wyrmholt {

// A rule that cannot go on throws this with the exact text the user is shown;
// the window layer catches it at the edge of every event handler.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}

    const QString &text() const noexcept { return m_text; }

private:
    QString m_text;
};

// A text from outside the program (typed, or read from a file) as a failure
// message quotes it: whole up to 200 characters, else its first 200 and "…",
// so that a huge line never makes a huge message. Looks at no more than those
// characters, whatever the length of the text.
inline QString quotedInFailure(const QString &text)
{
    constexpr int shownCharacters = 200;
    qsizetype end = 0;
    for (int count = 0; count < shownCharacters && end < text.size(); ++count) {
        const bool pair = text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
    }
    if (end == text.size())
        return text;
    return text.first(end) + u'\u2026';
}

} // namespace wyrmholt
