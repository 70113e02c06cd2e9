#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Catalogue files: reading one whole, and splitting its content into lines.
namespace wyrmholt {

// Reads a catalogue file, named as given, so a bare name is looked up in the
// current folder. Returns every line of it (see catalogueLines) or throws
// Failure "Cannot open file <fileName>", also for anything but a regular file
// (a folder, a pipe, a device) and for a file larger than 64 MiB, neither of
// which it reads, and for one of more than 1,000,000 lines, counted before
// any line is made; the caller's list is only replaced once the whole file
// has been read.
QStringList loadCatalogue(const QString &fileName);

// Splits file content into lines: nothing after a zero byte counts, a carriage
// return and then a line feed may follow each line, and a final line end adds
// no empty entry. Lines keep their spaces. Content that is valid UTF-8 is
// decoded as such, anything else as Latin-1 so that no byte is lost.
QStringList catalogueLines(QByteArrayView bytes);

} // namespace wyrmholt
