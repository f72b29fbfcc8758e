#pragma once
// A table for a spreadsheet: a title, a header row (units in the captions),
// rows of texts and numbers, the last row a totals row when asked. Written
// as XLSX (through libxlsxwriter, see SetXlsxWriterSource) and as CSV the way
// a Russian Excel opens it: UTF-8 with a byte-order mark, ";" between the
// fields, a comma in the numbers.
#include <optional>
#include <string>
#include <vector>

namespace veltra {

struct SheetCell {
    std::string text;
    std::optional<double> number;  // a number is written as a number, not as its text
};

struct Spreadsheet {
    std::string title;  // the sheet's name and the first line
    std::vector<std::string> header;
    std::vector<std::vector<SheetCell>> rows;
    std::vector<double> widths;  // column widths in characters
    bool totals = false;         // the last row is the totals row (bold)
};

// Whether a file name asks for a spreadsheet, by its extension (any case).
enum class SheetFormat { None, Xlsx, Csv };
SheetFormat SheetFormatOf(const std::string &path);

std::string SpreadsheetCsv(const Spreadsheet &s);
// Throws Error when the program has no XLSX writer or it fails.
std::string SpreadsheetXlsx(const Spreadsheet &s);
// Whether the program writes XLSX (asks for the writer).
bool XlsxAvailable();

// The XLSX writer: the bytes of the file, or false with the reason. It lives
// apart from the rest (report/xlsx), linked into the runner and the tests and
// loaded by the program when first wanted; source gives it (null: none).
using XlsxWriterFn = bool (*)(const Spreadsheet &, std::string &bytes, std::string &error);
void SetXlsxWriterSource(XlsxWriterFn (*source)());

}  // namespace veltra
