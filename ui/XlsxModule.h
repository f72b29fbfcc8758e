#pragma once
// The program's XLSX writer: the module veltra_xlsx, loaded the first time a
// spreadsheet is saved (or XLSX is asked about), so that libxlsxwriter and
// its libraries are no part of the start-up.
#include "report/Spreadsheet.h"

namespace veltra::ui {

// The writer from the module beside the program (or in its lib/veltra
// folder); null when the module is not there.
XlsxWriterFn XlsxModuleWriter();

}  // namespace veltra::ui
