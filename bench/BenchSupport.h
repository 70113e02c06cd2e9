#pragma once

#include "ui/Program.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// A temporary folder that is the current folder while it lives: the windows
// read their catalogues from the current folder.
class CurrentTemporaryFolder {
public:
    CurrentTemporaryFolder();
    ~CurrentTemporaryFolder();
    CurrentTemporaryFolder(const CurrentTemporaryFolder &) = delete;
    CurrentTemporaryFolder &operator=(const CurrentTemporaryFolder &) = delete;

    bool write(const QString &fileName, const QByteArray &bytes) const;
    QString filePath(const QString &fileName) const;

private:
    QTemporaryDir m_folder;
    QString m_previous;
};

// Catalogue lines in the shape of each file, numbered in no sorted order so
// that the weapon window has real sorting to do.
QByteArray nonweaponCatalogue(qsizetype lines);
QByteArray weaponCatalogue(qsizetype lines);
QByteArray equipmentCatalogue(qsizetype lines);

// Lines that are none of the catalogue's, for a chosen list.
QStringList chosenLines(qsizetype lines, const QString &tail);

// The one program of the benchmark run, living as long as the application.
wyrmholt::ui::Program &program();

// The text of the last failure the program reported, cleared by the call.
std::optional<QString> takeReportedFailure();
