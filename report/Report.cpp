#include "report/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/Context.h"
#include "core/Errors.h"
#include "core/Files.h"
#include "core/Form.h"
#include "report/Rtf.h"

#ifndef VELTRA_VERSION
#define VELTRA_VERSION "1.0.0"
#endif

namespace veltra {

namespace {

ReportDesk *g_desk = nullptr;

std::string Field(const char *name, const std::string &value) {
    std::string line = name;
    line += ':';
    if (!value.empty()) line += ' ' + value;
    return line;
}

// RTF measures: A4 with margins of 2 cm, in twips.
constexpr int kPaperW = 11906, kPaperH = 16838, kMargin = 1134;
constexpr int kTextW = kPaperW - 2 * kMargin;

void Par(std::string &out, const char *format, const std::string &text) {
    out += "\\pard\\plain\\f0";
    out += format;
    out += ' ';
    AppendRtfText(out, text);
    out += "\\par\r\n";
}

void Row(std::string &out, const std::vector<int> &edges, const std::vector<std::string> &cells,
         bool header, bool bold) {
    out += "\\trowd\\trgaph70\\trleft0";
    if (header) out += "\\trhdr";
    for (int edge : edges) {
        out +=
            "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
            "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx";
        out += std::to_string(edge);
    }
    out += "\r\n";
    for (size_t c = 0; c < edges.size(); ++c) {
        out += "\\pard\\plain\\intbl\\f0\\fs20";
        if (header || bold) out += "\\b";
        out += ' ';
        if (c < cells.size()) AppendRtfText(out, cells[c]);
        out += "\\cell\r\n";
    }
    out += "\\row\r\n";
}

void Table(std::string &out, const ReportTable &t) {
    size_t cols = t.header.size();
    for (const auto &r : t.rows) cols = std::max(cols, r.size());
    if (cols == 0) return;
    std::vector<int> widths = t.widths;
    widths.resize(cols, 0);
    long total = 0;
    for (int &w : widths) {
        if (w <= 0) w = 1;
        total += w;
    }
    std::vector<int> edges;
    long at = 0;
    for (int w : widths) {
        at += w;
        edges.push_back(static_cast<int>(at * kTextW / total));
    }
    if (!t.header.empty()) Row(out, edges, t.header, true, false);
    for (size_t i = 0; i < t.rows.size(); ++i)
        Row(out, edges, t.rows[i], false, t.totals && i + 1 == t.rows.size());
    out += "\\pard\\plain\\f0\\fs8\\par\r\n";
}

}  // namespace

std::vector<std::string> ReportHeaderLines(const Report &r) {
    return {"Дата: " + r.when + "    " + r.program, Field("Объект", r.fields.object),
            Field("Обозначение чертежа", r.fields.drawing), Field("Выполнил", r.fields.performer)};
}

std::vector<std::string> ReportPlainLines(const Report &r) {
    std::vector<std::string> lines{r.title};
    for (auto &l : ReportHeaderLines(r)) lines.push_back(std::move(l));
    auto joined = [&](const std::vector<std::string> &cells) {
        std::string line;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i) line += " | ";
            line += cells[i];
        }
        lines.push_back(std::move(line));
    };
    for (const ReportBlock &b : r.blocks) {
        if (b.kind != ReportBlock::Kind::Table) {
            lines.push_back(b.text);
            continue;
        }
        if (!b.table.header.empty()) joined(b.table.header);
        for (const auto &row : b.table.rows) joined(row);
    }
    return lines;
}

std::string ReportRtf(const Report &r) {
    std::string out;
    out.reserve(4096);
    out +=
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
        "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\r\n";
    out += "\\paperw" + std::to_string(kPaperW) + "\\paperh" + std::to_string(kPaperH) + "\\margl" +
           std::to_string(kMargin) + "\\margr" + std::to_string(kMargin) + "\\margt" +
           std::to_string(kMargin) + "\\margb" + std::to_string(kMargin) + "\\uc1\r\n";
    Par(out, "\\qc\\b\\fs28\\sa120", r.title);
    for (const std::string &l : ReportHeaderLines(r)) Par(out, "\\fs20", l);
    for (const ReportBlock &b : r.blocks) {
        switch (b.kind) {
            case ReportBlock::Kind::Heading:
                Par(out, "\\b\\fs24\\sb200\\sa80", b.text);
                break;
            case ReportBlock::Kind::Paragraph:
                Par(out, "\\fs22", b.text);
                break;
            case ReportBlock::Kind::Formula:
                Par(out, "\\fs22\\li567", b.text);
                break;
            case ReportBlock::Kind::Table:
                Table(out, b.table);
                break;
        }
    }
    out += "}\r\n";
    return out;
}

std::string Sig4(double v, char separator) {
    if (!std::isfinite(v)) return "—";
    if (v == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3e", v);
    const char *e = std::strchr(buf, 'e');
    const int exp = e ? std::atoi(e + 1) : 0;
    if (exp >= -4 && exp < 4) {
        std::snprintf(buf, sizeof buf, "%.*f", 3 - exp, v);
    } else if (exp >= 4 && exp < 16) {
        // Rounded to four digits, the rest zeros: 12350.
        std::snprintf(buf, sizeof buf, "%.0f", std::strtod(buf, nullptr));
    } else {
        std::string mant(buf, e ? static_cast<size_t>(e - buf) : std::strlen(buf));
        std::snprintf(buf, sizeof buf, "%s·10^%d", mant.c_str(), exp);
    }
    std::string s = buf;
    for (char &c : s)
        if (c == '.') c = separator;
    return s;
}

std::string ReportTimeNow() {
    if (const char *t = std::getenv("VELTRA_REPORT_TIME"); t && *t) return t;
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &now);
#else
    localtime_r(&now, &tm);
#endif
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
    return buf;
}

std::string ReportProgram() { return std::string("Veltra ") + VELTRA_VERSION; }

std::string ReportFieldsFile(const std::string &dir) { return dir + "report-fields.txt"; }

ReportFields LoadReportFields(const std::string &path) {
    ReportFields f;
    std::string text;
    try {
        text = ReadRegularFile(path, 64 * 1024);
    } catch (const std::exception &) {
        return f;
    }
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "object")
            f.object = value;
        else if (key == "drawing")
            f.drawing = value;
        else if (key == "performer")
            f.performer = value;
    }
    return f;
}

void SaveReportFields(const std::string &path, const ReportFields &fields) {
    auto clean = [](std::string s) {
        for (char &c : s)
            if (c == '\n' || c == '\r') c = ' ';
        return s;
    };
    WriteFileAtomic(path, "object=" + clean(fields.object) + "\ndrawing=" + clean(fields.drawing) +
                              "\nperformer=" + clean(fields.performer) + "\n");
}

Report CompleteReport(Form &window, const Reportable &source) {
    Report r = source.report();
    r.when = ReportTimeNow();
    r.program = ReportProgram();
    r.fields = LoadReportFields(ReportFieldsFile(window.ctx.baseDir));
    return r;
}

std::string EmptyNames(const std::vector<std::pair<std::string, std::string>> &namedTexts) {
    std::string out;
    for (const auto &[name, text] : namedTexts) {
        if (!text.empty()) continue;
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

std::string Tidy(const std::string &caption) {
    std::string out;
    for (char c : caption) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string NoResult(const std::string &why) {
    std::string s = "Результата нет: " + why;
    if (s.back() != '.') s += '.';
    return s;
}

std::string RecordedError(const std::exception &e) { return ErrorBoxText(e.what()); }

std::string CalcRecord::noResult(const std::vector<std::string> &now) const {
    switch (state) {
        case State::None:
            return "расчет не выполнялся";
        case State::Failed: {
            // The error box's lines run on as one sentence in the report.
            std::string text = why;
            std::replace(text.begin(), text.end(), '\n', ' ');
            return "расчет закончился ошибкой: " + text;
        }
        case State::Stopped:
            return why;
        case State::Done:
            break;
    }
    if (now != inputs) return "исходные данные изменены после расчета";
    return "";
}

void SetReportDesk(ReportDesk *desk) { g_desk = desk; }
ReportDesk *CurrentReportDesk() { return g_desk; }

void OpenReport(Form &window, Reportable &source) {
    if (!g_desk) throw Error("Отчеты недоступны в этой сборке программы");
    g_desk->open(window, source);
}

ReportFormat ReportFormatOf(const std::string &path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return ReportFormat::None;
    std::string ext = path.substr(dot + 1);
    for (char &c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (ext == "pdf") return ReportFormat::Pdf;
    if (ext == "rtf") return ReportFormat::Rtf;
    return ReportFormat::None;
}

bool SaveReportFile(Form &window, const Report &r, const std::string &path) {
    try {
        std::string bytes;
        switch (ReportFormatOf(path)) {
            case ReportFormat::Pdf:
                if (!g_desk) throw Error("Сохранение в PDF недоступно в этой сборке программы");
                bytes = g_desk->pdf(r);
                break;
            case ReportFormat::Rtf:
                bytes = ReportRtf(r);
                break;
            case ReportFormat::None:
                throw Error("Отчет сохраняется в файл PDF (.pdf) или RTF (.rtf)");
        }
        WriteFileAtomic(path, bytes);
        return true;
    } catch (const std::exception &e) {
        window.ctx.services.message(MsgKind::Error, "Отчет не сохранен: " + ErrorBoxText(e.what()));
        return false;
    }
}

bool ExportReport(Form &window, const Reportable &source, const std::string &path) {
    return SaveReportFile(window, CompleteReport(window, source), path);
}

}  // namespace veltra
