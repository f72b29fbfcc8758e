// The bill of materials for a spreadsheet: CSV as a Russian Excel opens it,
// XLSX read back with openpyxl (its numbers numbers, the totals row last).
#include "report/Spreadsheet.h"
#ifdef VELTRA_LINKED_XLSX
#include "report/xlsx/XlsxWriter.h"
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Files.h"
#include "tests/support/TempDir.h"

namespace veltra {
namespace {

Spreadsheet Sample(int rows) {
    Spreadsheet s;
    s.title = "Ведомость материалов";
    s.header = {"Поз.", "Материал (обозначение)", "Мас.деталей, кг", "Мас.заготовок, кг"};
    for (int i = 1; i <= rows; ++i)
        s.rows.push_back({{std::to_string(i), i},
                          {i == 1 ? "Лист 10; \"Ст3\"" : "Труба " + std::to_string(i), {}},
                          {"2,5", 2.5 * i},
                          {"x", std::nullopt}});
    s.rows.push_back({{}, {"Итого", {}}, {"", 2.5 * rows * (rows + 1) / 2}, {"—", {}}});
    s.totals = true;
    return s;
}

TEST(Spreadsheet, CsvHasTheMarkSemicolonsCommasAndQuotedTexts) {
    Spreadsheet s = Sample(2);
    s.rows[1][2].number = 0.1;
    s.rows[0][3].number = -1250000;
    EXPECT_EQ(SpreadsheetCsv(s),
              "\xEF\xBB\xBF"
              "Поз.;Материал (обозначение);Мас.деталей, кг;Мас.заготовок, кг\r\n"
              "1;\"Лист 10; \"\"Ст3\"\"\";2,5;-1250000\r\n"
              "2;Труба 2;0,1;x\r\n"
              ";Итого;7,5;—\r\n");
    EXPECT_EQ(SheetFormatOf("a/b.XLSX"), SheetFormat::Xlsx);
    EXPECT_EQ(SheetFormatOf("b.csv"), SheetFormat::Csv);
    EXPECT_EQ(SheetFormatOf("b.csv/c"), SheetFormat::None);
}

TEST(Spreadsheet, XlsxReadsBackWithItsNumbersAsNumbers) {
#ifdef VELTRA_LINKED_XLSX
    SetXlsxWriterSource(&LinkedXlsxWriter);
#endif
    if (!XlsxAvailable()) GTEST_SKIP() << "this build has no XLSX writer";
    if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-openpyxl is not installed";
    TempDir dir("xlsx");
    const std::string path = dir.path() + "bom.xlsx";
    WriteFileAtomic(path, SpreadsheetXlsx(Sample(400)));
    const std::string script = dir.path() + "read.py";
    WriteFileAtomic(script,
                    "import openpyxl, sys\n"
                    "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                    "rows = list(ws.iter_rows(values_only=True))\n"
                    "print(rows[0][0])\n"
                    "print('|'.join(rows[2]))\n"
                    "r = rows[3]\n"
                    "print(type(r[0]).__name__, r[0], r[1], type(r[2]).__name__, r[2], r[3])\n"
                    "print(len(rows), rows[-1][1], rows[-1][2], rows[-1][3])\n"
                    "print(ws.cell(row=len(rows), column=2).font.b)\n");
    std::string out;
    if (FILE *p = popen(("/usr/bin/python3 '" + script + "' '" + path + "'").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    EXPECT_EQ(out,
              "Ведомость материалов\n"
              "Поз.|Материал (обозначение)|Мас.деталей, кг|Мас.заготовок, кг\n"
              "int 1 Лист 10; \"Ст3\" float 2.5 x\n"
              "404 Итого 200500 —\n"
              "True\n");
}

}  // namespace
}  // namespace veltra
