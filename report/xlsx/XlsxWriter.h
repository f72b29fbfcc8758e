#pragma once
// The XLSX writer through libxlsxwriter (report/xlsx: a library of its own,
// and the program's module veltra_xlsx).
#include <string>

#include "report/Spreadsheet.h"

namespace veltra {

// Writes s as the bytes of an XLSX file; false with error's text when it cannot.
bool WriteXlsx(const Spreadsheet &s, std::string &bytes, std::string &error);
// The writer as SetXlsxWriterSource wants it, for a program linked with it.
XlsxWriterFn LinkedXlsxWriter();

}  // namespace veltra
