#pragma once

#include <string>
#include <vector>

// The yardstick for catalogue showing: the least a plain C++ program does to
// have a catalogue file's lines in memory. One read of the whole file, split
// by the catalogue's line rules (a zero byte ends the text; CR, LF or CR LF
// ends a line; a final line end adds nothing) into strings.
std::vector<std::string> plainCatalogueLines(const char *fileName);

// A stable sort that folds ASCII letters with a table, never asking the locale.
void plainSortIgnoringCase(std::vector<std::string> &lines);
