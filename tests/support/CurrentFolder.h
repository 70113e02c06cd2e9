#pragma once

#include "support/FileContents.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <initializer_list>

// The current folder held for as long as an object lives: a given folder, or
// a fresh temporary one with the given files in it.

// Makes a folder the current one for as long as it lives, and the previous one
// current again afterwards: the program looks its catalogues up in the current
// folder by their bare names.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString &path) : m_previous(QDir::currentPath()), m_entered(QDir::setCurrent(path)) {}
    ~CurrentFolder() { QDir::setCurrent(m_previous); }
    CurrentFolder(const CurrentFolder &) = delete;
    CurrentFolder &operator=(const CurrentFolder &) = delete;

    bool entered() const { return m_entered; }

private:
    QString m_previous;
    bool m_entered;
};

// A fresh temporary folder with the given files in it, the current one for as
// long as it lives. Tests check isReady(); benchmarks skip when it is false.
class CurrentTemporaryFolder {
public:
    struct File {
        QString name;
        QByteArray bytes;
    };

    explicit CurrentTemporaryFolder(std::initializer_list<File> files = {}) : m_current(m_folder.path())
    {
        m_ready = m_folder.isValid() && m_current.entered();
        for (const File &file : files)
            m_ready = write(file.name, file.bytes) && m_ready;
    }

    // Whether the folder was made, entered and filled.
    bool isReady() const { return m_ready; }

    [[nodiscard]] bool write(const QString &name, const QByteArray &bytes) const
    {
        return m_folder.isValid() && writeBytes(filePath(name), bytes);
    }

    bool remove(const QString &name) const { return QFile::remove(filePath(name)); }

    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

private:
    // Made before it is entered, and left before it is removed.
    QTemporaryDir m_folder;
    CurrentFolder m_current;
    bool m_ready = false;
};
