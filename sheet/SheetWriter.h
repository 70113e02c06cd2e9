#pragma once

#include "rules/Character.h"
#include "sheet/Sheet.h"

#include <QByteArray>
#include <QString>

namespace wyrmholt {

// The character as an HTML page meant for a browser: user text goes in
// unescaped, and the padded lines sit in a preformatted block.
namespace SheetWriter {

// The whole sheet in UTF-8, every line ending in CR LF.
QByteArray sheetBytes(const Sheet &sheet);
// The same for the character as it is now: THAC0 and saving throws come from
// the level as typed; throws Failure when it is not a whole number.
QByteArray sheetBytes(const Character &character);

// Makes the whole sheet first, so that a level that cannot be read writes
// nothing, then gives the file at path exactly that sheet (see
// replaceFileContents). Throws Failure.
void saveSheet(const QString &path, const Character &character);
// The same for a path given as the bytes of its name.
void saveSheet(const QByteArray &path, const Character &character);

} // namespace SheetWriter

} // namespace wyrmholt
