#pragma once

#include "rules/NumberText.h"

#include <QLocale>

// Keeps a default locale for as long as it lives, and gives the previous one
// back afterwards. As a member of a test object it holds for the whole suite.
// It changes the default as the program would, so that the numbers follow.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale &locale) : m_previous(QLocale()) { wyrmholt::setDefaultLocale(locale); }
    ~DefaultLocale() { wyrmholt::setDefaultLocale(m_previous); }
    DefaultLocale(const DefaultLocale &) = delete;
    DefaultLocale &operator=(const DefaultLocale &) = delete;

private:
    QLocale m_previous;
};
