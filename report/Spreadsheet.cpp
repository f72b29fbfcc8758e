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

namespace {
XlsxWriterFn (*writerSource)() = nullptr;
}  // namespace

void SetXlsxWriterSource(XlsxWriterFn (*source)()) { writerSource = source; }

bool XlsxAvailable() { return writerSource && writerSource(); }

std::string SpreadsheetXlsx(const Spreadsheet &s) {
    const XlsxWriterFn write = writerSource ? writerSource() : nullptr;
    if (!write) throw Error("Сохранение в XLSX недоступно в этой сборке программы");
    std::string bytes, error;
    if (!write(s, bytes, error)) throw Error(error);
    return bytes;
}

}  // namespace veltra
