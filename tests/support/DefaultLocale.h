#pragma once

#include <QLocale>

// Keeps a default locale for as long as it lives, and gives the previous one
// back afterwards. As a member of a test object it holds for the whole suite.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale &locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_previous); }
    DefaultLocale(const DefaultLocale &) = delete;
    DefaultLocale &operator=(const DefaultLocale &) = delete;

private:
    QLocale m_previous;
};
