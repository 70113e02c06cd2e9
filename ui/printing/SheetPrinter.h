#pragma once

#include <QPageLayout>
#include <QString>

#include <memory>

class QPrinter;

// The printer the sheet is printed on, before the print dialog opens, and
// the file it offers to print to.
namespace wyrmholt::ui {

// A printer for the sheet: the system's default printer, or a PDF file where
// there is none; at high resolution, with margins of 15 mm and `creator` as
// the program that makes its PDFs. Its paper is the printer's own default, as
// Qt gives it; for a PDF file, and for a printer that names no paper of its
// own (a raw queue), the paper of the user's locale, as the C library reads it
// from the environment now (LC_ALL, LC_PAPER, LANG): US Letter in the United
// States and Canada, A4 in most other places, and A4 when the locale is not
// installed.
std::unique_ptr<QPrinter> makeSheetPrinter(const QString &creator);

// The page layout of a PDF made without a printer: the paper of the user's
// locale, as makeSheetPrinter() reads it, upright, with margins of 15 mm.
QPageLayout localePageLayout();

// The PDF file the print dialog offers: the output of a PDF printer, and on a
// real printer the file offered once the user chooses "Print to File (PDF)".
void offerPdfFile(QPrinter &printer, const QString &path);

} // namespace wyrmholt::ui
