// The program saves spreadsheets through its XLSX module, loaded when first
// wanted (the runner and the unit tests have the writer linked in).
#include <gtest/gtest.h>

#include <string>

#include "report/Spreadsheet.h"
#include "tests/gui/GuiTest.h"
#include "ui/XlsxModule.h"

namespace veltra {
namespace {

TEST(XlsxModule, TheProgramLoadsItsWriterAndSavesABillOfMaterials) {
#ifndef VELTRA_XLSX_MODULE_BUILT
    GTEST_SKIP() << "this build has no XLSX writer";
#else
    test::Qt();  // the module is looked for beside the program
    const XlsxWriterFn write = ui::XlsxModuleWriter();
    ASSERT_NE(write, nullptr) << "the module veltra_xlsx was not found beside the program";
    Spreadsheet s;
    s.title = "Ведомость";
    s.header = {"Поз.", "Масса, кг"};
    s.rows = {{{"1", {}}, {"", 12.5}}, {{"", {}}, {"", 12.5}}};
    s.totals = true;
    std::string bytes, error;
    ASSERT_TRUE(write(s, bytes, error)) << error;
    EXPECT_EQ(bytes.substr(0, 2), "PK");  // an XLSX file is a zip archive
    // Through the program's own entry as the bill of materials saves it.
    SetXlsxWriterSource(&ui::XlsxModuleWriter);
    EXPECT_TRUE(XlsxAvailable());
    EXPECT_EQ(SpreadsheetXlsx(s).substr(0, 2), "PK");
#endif
}

}  // namespace
}  // namespace veltra
