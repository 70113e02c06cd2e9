#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// The command line's words as text that keeps their bytes. A word is UTF-8
// (the locale's encoding, as Qt has it), but a path need not be: a folder may
// be named in Latin-1. Decoding such bytes as Qt does, with replacement
// characters, would make the name of another file or folder; here each byte
// that is not part of valid UTF-8 becomes a lone surrogate of its own
// (U+DC80 to U+DCFF, which valid UTF-8 never yields), so that the bytes
// come back exactly.
namespace wyrmholt::ui {

QString argumentText(QByteArrayView bytes);

// The bytes argumentText() was made from; other text in UTF-8.
QByteArray argumentBytes(QStringView text);

// Every word of the command line, the program's name first, as argumentText().
QStringList argumentTexts(int argc, char *argv[]);

} // namespace wyrmholt::ui
