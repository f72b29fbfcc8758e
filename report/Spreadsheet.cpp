#include "report/Spreadsheet.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "core/Errors.h"
#include "core/FileSystem.h"

#ifdef VELTRA_HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

namespace veltra {

namespace {

std::string Lower(std::string s) {
    for (char &c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The shortest text that reads back as the same double, without an
// exponent, with a comma.
std::string CsvNumber(double v) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string s(buf, r.ec == std::errc() ? r.ptr : buf);
    for (char &c : s)
        if (c == '.') c = ',';
    return s;
}

std::string CsvField(const std::string &text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

SheetFormat SheetFormatOf(const std::string &path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find_first_of("/\\", dot) != std::string::npos)
        return SheetFormat::None;
    const std::string ext = Lower(path.substr(dot + 1));
    if (ext == "xlsx") return SheetFormat::Xlsx;
    if (ext == "csv") return SheetFormat::Csv;
    return SheetFormat::None;
}

std::string SpreadsheetCsv(const Spreadsheet &s) {
    std::string out = "\xEF\xBB\xBF";
    auto line = [&](const std::vector<std::string> &fields) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i) out += ';';
            out += CsvField(fields[i]);
        }
        out += "\r\n";
    };
    line(s.header);
    for (const auto &row : s.rows) {
        std::vector<std::string> fields;
        for (const SheetCell &c : row) fields.push_back(c.number ? CsvNumber(*c.number) : c.text);
        line(fields);
    }
    return out;
}

bool XlsxAvailable() {
#ifdef VELTRA_HAVE_XLSXWRITER
    return true;
#else
    return false;
#endif
}

std::string SpreadsheetXlsx(const Spreadsheet &s) {
#ifndef VELTRA_HAVE_XLSXWRITER
    (void)s;
    throw Error("Сохранение в XLSX недоступно в этой сборке программы");
#else
    // The writer makes a file of its own: a fresh one in the temporary
    // folder, read back whole and removed; the caller writes the bytes
    // through the one atomic writer.
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = fs::temp_directory_path(ec);
    if (ec) throw Error("Нет временной папки для файла XLSX: " + ec.message());
    std::random_device random;
    const fs::path path = dir / ("veltra-sheet-" + std::to_string(random()) + "-" +
                                 std::to_string(random()) + ".xlsx");
    const std::string name = Utf8Path(path);
    lxw_workbook *book = workbook_new(name.c_str());
    if (!book) throw Error("Файл XLSX не создан");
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
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    fs::remove(path, ec);
    if (err != LXW_NO_ERROR || bytes.empty())
        throw Error(std::string("Файл XLSX не создан: ") + lxw_strerror(err));
    return bytes;
#endif
}

}  // namespace veltra
