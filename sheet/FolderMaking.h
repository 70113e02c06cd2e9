#pragma once

#include <QByteArray>

namespace wyrmholt {

// Makes the folder at path, given as the bytes of its name, and every missing
// folder on the way to it, each as a new folder is made (the mask applies);
// folders that exist already stay as they are. Throws Failure with the text of
// fileFailureText() when one cannot be made, or when something that is not a
// folder stands in the way (ENOTDIR).
void makeFolderWithParents(const QByteArray &path);

} // namespace wyrmholt
