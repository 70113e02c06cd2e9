#pragma once

#include "support/DefaultLocale.h"
#include "support/RuleTestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

// Makes a fresh folder the current one for as long as it lives, so that
// catalogues are looked up there by their bare names.
class ScratchFolder {
public:
    ScratchFolder() : m_previous(QDir::currentPath())
    {
        if (!m_folder.isValid() || !QDir::setCurrent(m_folder.path()))
            QTest::qFail("cannot enter a scratch folder", __FILE__, __LINE__);
    }
    ~ScratchFolder() { QDir::setCurrent(m_previous); }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(m_folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            QTest::qFail("cannot write a catalogue fixture", __FILE__, __LINE__);
    }

    void remove(const QString &name) const { QFile::remove(m_folder.filePath(name)); }

private:
    QString m_previous;
    QTemporaryDir m_folder;
};
