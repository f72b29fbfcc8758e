// The XLSX writer: libxlsxwriter behind the one function the spreadsheet
// code calls, with nothing of the program's libraries in it. Linked into the runner and the tests;
// the program loads it as a module (veltra_xlsx) the first time the user saves a spreadsheet, so
// that the library and its own libraries are no part of the start-up.
#include "report/xlsx/XlsxWriter.h"

#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace veltra {

bool WriteXlsx(const Spreadsheet &s, std::string &bytes, std::string &error) {
    // The writer makes a file of its own: a fresh one in the temporary
    // folder, read back whole and removed; the caller writes the bytes
    // through the one atomic writer.
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = fs::temp_directory_path(ec);
    if (ec) {
        error = "Нет временной папки для файла XLSX: " + ec.message();
        return false;
    }
    std::random_device random;
    const fs::path path = dir / ("veltra-sheet-" + std::to_string(random()) + "-" +
                                 std::to_string(random()) + ".xlsx");
    // The library takes the name in UTF-8 (on Windows too).
    const std::u8string u8 = path.u8string();
    const std::string name(u8.begin(), u8.end());
    lxw_workbook *book = workbook_new(name.c_str());
    if (!book) {
        error = "Файл XLSX не создан";
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    format_set_text_wrap(bold);
    lxw_format *number = workbook_add_format(book);
    format_set_num_format(number, "0.###");
    lxw_format *boldNumber = workbook_add_format(book);
    format_set_bold(boldNumber);
    format_set_num_format(boldNumber, "0.###");
    for (size_t c = 0; c < s.widths.size(); ++c)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             s.widths[c], nullptr);
    worksheet_write_string(sheet, 0, 0, s.title.c_str(), bold);
    for (size_t c = 0; c < s.header.size(); ++c)
        worksheet_write_string(sheet, 2, static_cast<lxw_col_t>(c), s.header[c].c_str(), bold);
    for (size_t r = 0; r < s.rows.size(); ++r) {
        const bool last = s.totals && r + 1 == s.rows.size();
        const auto row = static_cast<lxw_row_t>(3 + r);
        for (size_t c = 0; c < s.rows[r].size(); ++c) {
            const SheetCell &cell = s.rows[r][c];
            const auto col = static_cast<lxw_col_t>(c);
            if (cell.number)
                worksheet_write_number(sheet, row, col, *cell.number, last ? boldNumber : number);
            else if (!cell.text.empty())
                worksheet_write_string(sheet, row, col, cell.text.c_str(), last ? bold : nullptr);
        }
    }
    const lxw_error err = workbook_close(book);
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    fs::remove(path, ec);
    if (err != LXW_NO_ERROR || bytes.empty()) {
        error = std::string("Файл XLSX не создан: ") + lxw_strerror(err);
        return false;
    }
    return true;
}

XlsxWriterFn LinkedXlsxWriter() { return &WriteXlsx; }

}  // namespace veltra

// The module's entry: the writer, for the program that loaded it.
#if defined(VELTRA_XLSX_MODULE)
#ifdef _WIN32
extern "C" __declspec(dllexport)
#else
extern "C" __attribute__((visibility("default")))
#endif
    veltra::XlsxWriterFn veltra_xlsx_writer() {
    return &veltra::WriteXlsx;
}
#endif
