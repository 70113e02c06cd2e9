#pragma once

#include "sheet/Sheet.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A whole party printed into one PDF file, without a display.
namespace wyrmholt::ui {

// Prints the sheets one after another into the PDF file at `path` (the bytes
// of its name, as the command line gives them), each from a page of its own
// and laid out as Print lays out a sheet, every page's foot naming its
// character and counting that character's pages; on the paper of the user's
// locale, with `creator` as the program that made it. The pages are made in
// memory first and the file is then written as a sheet is
// (replaceFileContents). Where no application object for painting exists, one
// is made on the offscreen platform for the while, so no display is needed.
// Throws Failure; gives the PDF up, writing nothing, with StopRequested once a
// stop signal has come.
void printPartyPdf(const QByteArray &path, const std::vector<Sheet> &sheets, const QString &creator);

} // namespace wyrmholt::ui
