#include "report/Report.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <tuple>

#include "core/Context.h"
#include "core/Errors.h"
#include "core/FileSystem.h"
#include "core/Files.h"
#include "core/Form.h"
#include "report/Frame.h"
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
         bool header, bool bold, int left, int halfPoints) {
    // A row is kept on one page; the header row repeats on every page.
    out += "\\trowd\\trgaph70\\trleft" + std::to_string(left) + "\\trkeep";
    if (header) out += "\\trhdr";
    for (int edge : edges) {
        out +=
            "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
            "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx";
        out += std::to_string(edge);
    }
    out += "\r\n";
    for (size_t c = 0; c < edges.size(); ++c) {
        out += "\\pard\\plain\\intbl\\f0\\fs" + std::to_string(halfPoints);
        if (header || bold) out += "\\b";
        out += ' ';
        if (c < cells.size()) AppendRtfText(out, cells[c]);
        out += "\\cell\r\n";
    }
    out += "\\row\r\n";
}

void Table(std::string &out, const ReportTable &t, int left = 0) {
    size_t cols = t.header.size();
    for (const auto &r : t.rows) cols = std::max(cols, r.size());
    if (cols == 0) return;
    // A table of many columns (the heat conduction layers) in a smaller type,
    // as on paper.
    const int points = cols >= 7 ? 8 : 10;
    // A character about six tenths of the type's size, and the cell's gaps.
    std::vector<int> least = LongestWords(t, cols);
    for (int &w : least) w = w * points * 12 + 2 * 70 + 20;
    const std::vector<int> widths = ColumnWidths(t, kTextW, least);
    std::vector<int> edges;
    int at = 0;
    for (int w : widths) {
        at += w;
        edges.push_back(left + at);
    }
    if (!t.header.empty()) Row(out, edges, t.header, true, false, left, points * 2);
    for (size_t i = 0; i < t.rows.size(); ++i)
        Row(out, edges, t.rows[i], false, t.totals && i + 1 == t.rows.size(), left, points * 2);
    out += "\\pard\\plain\\f0\\fs8\\par\r\n";
}

int Twips(double mm) { return static_cast<int>(mm * 1440 / 25.4 + 0.5); }

std::string RtfField(const char *instruction) {
    return std::string("{\\field{\\*\\fldinst ") + instruction + "}{\\fldrslt 1}}";
}

// A title block as a table of rows of 5 mm: a cell taller than a row is merged
// down over the rows it covers. Sheet numbers are fields, so that Word and
// Writer count the sheets themselves.
void BlockRtf(std::string &out, const std::vector<frame::Cell> &cells, double height,
              const Report &r) {
    const int rows = static_cast<int>(height / frame::kRow + 0.5);
    auto rowOf = [](double y) { return static_cast<int>(y / frame::kRow + 0.5); };
    for (int row = 0; row < rows; ++row) {
        std::vector<const frame::Cell *> here;
        for (const frame::Cell &c : cells) {
            const int top = rowOf(c.y), bottom = std::max(top + 1, rowOf(c.y + c.h));
            if (row >= top && row < bottom) here.push_back(&c);
        }
        std::sort(here.begin(), here.end(),
                  [](const frame::Cell *a, const frame::Cell *b) { return a->x < b->x; });
        out += "\\trowd\\trgaph28\\trleft0\\trrh-" + std::to_string(Twips(frame::kRow)) + "\r\n";
        for (const frame::Cell *c : here) {
            const int top = rowOf(c->y), bottom = std::max(top + 1, rowOf(c->y + c->h));
            if (bottom - top > 1) out += row == top ? "\\clvmgf" : "\\clvmrg";
            out +=
                "\\clvertalc\\clbrdrt\\brdrs\\brdrw15\\clbrdrl\\brdrs\\brdrw15"
                "\\clbrdrb\\brdrs\\brdrw15\\clbrdrr\\brdrs\\brdrw15\\cellx";
            out += std::to_string(Twips(c->x + c->w));
        }
        out += "\r\n";
        for (const frame::Cell *c : here) {
            const bool first = row == rowOf(c->y);
            out += "\\pard\\plain\\intbl\\qc\\f0";
            out += c->large                                ? "\\fs24"
                   : c->content == frame::Content::Caption ? "\\fs14"
                                                           : "\\fs16";
            out += ' ';
            if (first) {
                if (c->content == frame::Content::Sheet)
                    out += RtfField("PAGE");
                else if (c->content == frame::Content::Sheets)
                    out += RtfField("NUMPAGES");
                else
                    AppendRtfText(out, frame::CellText(*c, r, 1, 1));
            }
            out += "\\cell\r\n";
        }
        out += "\\row\r\n";
    }
}

// The frame of the sheets: the page's margins are its lines, drawn as page
// borders with no space to the text (Word and Writer then agree on where
// they are); the text keeps its distance by its indents, and the footer
// holds the title block.
void FrameRtf(std::string &out) {
    out += "\\margl" + std::to_string(Twips(frame::kLeft)) + "\\margr" +
           std::to_string(Twips(frame::kRight)) + "\\margt" + std::to_string(Twips(frame::kTop)) +
           "\\margb" +
           std::to_string(Twips(frame::kBottom + frame::kFirstBlockH + frame::kTextInset)) +
           "\\footery" + std::to_string(Twips(frame::kBottom)) + "\\titlepg\\pgbrdrfoot";
    for (const char *side : {"t", "l", "r", "b"})
        out += std::string("\\pgbrdr") + side + "\\brdrs\\brdrw20\\brsp0";
    out += "\r\n";
}

void FootersRtf(std::string &out, const Report &r) {
    out += "{\\footerf\r\n";
    BlockRtf(out, frame::FirstBlock(), frame::kFirstBlockH, r);
    out += "\\pard\\plain\\f0\\fs2\\par}\r\n";
    out += "{\\footer\r\n";
    BlockRtf(out, frame::NextBlock(), frame::kNextBlockH, r);
    out += "\\pard\\plain\\f0\\fs2\\par}\r\n";
}

}  // namespace

std::vector<std::string> ReportHeaderLines(const Report &r) {
    return {"Дата: " + r.when + "    " + r.program, Field("Объект", r.fields.object),
            Field("Обозначение чертежа", r.fields.drawing), Field("Выполнил", r.fields.performer)};
}

std::vector<std::string> TitleBlockLines(const Report &r) {
    std::vector<std::string> lines;
    if (!r.framed) return lines;
    for (const auto &[key, caption] : TitleBlock::Keys())
        lines.push_back(Field(caption.c_str(), *r.titleBlock.field(key)));
    return lines;
}

std::string FormulaLine(const ReportBlock &b) {
    return b.number.empty() ? b.text : b.text + "   (" + b.number + ")";
}

std::vector<std::string> ReportPlainLines(const Report &r) {
    std::vector<std::string> lines{r.title};
    // A framed document carries its fields in the title block instead.
    if (!r.framed)
        for (auto &l : ReportHeaderLines(r)) lines.push_back(std::move(l));
    else
        lines.push_back("Дата: " + r.when + "    " + r.program);
    for (auto &l : TitleBlockLines(r)) lines.push_back(std::move(l));
    auto joined = [&](const std::vector<std::string> &cells) {
        std::string line;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i) line += " | ";
            line += cells[i];
        }
        lines.push_back(std::move(line));
    };
    for (const ReportBlock &b : r.blocks) {
        if (b.kind == ReportBlock::Kind::PageBreak) continue;
        if (b.kind == ReportBlock::Kind::Formula) {
            lines.push_back(FormulaLine(b));
            continue;
        }
        if (b.kind == ReportBlock::Kind::Contents) {
            lines.push_back(b.text);
            for (const auto &row : b.table.rows)
                lines.push_back(row.empty() || row[0].empty() ? (row.size() > 1 ? row[1] : "")
                                                              : row[0] + " " + row[1]);
            continue;
        }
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
    if (!r.framed) {
        out += "\\paperw" + std::to_string(kPaperW) + "\\paperh" + std::to_string(kPaperH) +
               "\\margl" + std::to_string(kMargin) + "\\margr" + std::to_string(kMargin) +
               "\\margt" + std::to_string(kMargin) + "\\margb" + std::to_string(kMargin) +
               "\\uc1\r\n";
    } else {
        out += "\\paperw" + std::to_string(kPaperW) + "\\paperh" + std::to_string(kPaperH) +
               "\\uc1\r\n";
        if (r.titleSheet) {
            // The title sheet: no frame; the sheets after it count on from it.
            out += "\\sectd\\margl" + std::to_string(Twips(frame::kLeft + frame::kTextInset)) +
                   "\\margr" + std::to_string(kMargin) + "\\margt" + std::to_string(kMargin) +
                   "\\margb" + std::to_string(kMargin) + "\r\n";
            Par(out, "\\qc\\fs24\\sa2400", r.titleBlock.organization);
            Par(out, "\\qc\\b\\fs32\\sa240", r.titleBlock.object);
            Par(out, "\\qc\\b\\fs36\\sa240", r.title);
            Par(out, "\\qc\\fs28\\sa2400", r.titleBlock.designation);
            for (const char *key : {"developer", "checker", "approver"}) {
                const std::string *v = r.titleBlock.field(key);
                if (v && !v->empty()) {
                    for (const auto &[k, caption] : TitleBlock::Keys())
                        if (k == key) Par(out, "\\qr\\fs22\\sa120", caption + " " + *v);
                }
            }
            out += "\\sect\r\n";
        }
        out += "\\sectd\\pgncont";
        FrameRtf(out);
        FootersRtf(out, r);
    }
    // Inside the frame the text keeps its distance from the lines.
    const int inset = r.framed ? Twips(frame::kTextInset) : 0;
    const std::string in =
        r.framed ? "\\li" + std::to_string(inset) + "\\ri" + std::to_string(inset) : "";
    auto par = [&](const std::string &format, const std::string &text) {
        Par(out, (format + in).c_str(), text);
    };
    const std::string formulaIndent =
        r.framed ? "\\li" + std::to_string(567 + inset) + "\\ri" + std::to_string(inset)
                 : "\\li567";
    par(r.framed ? "\\qc\\b\\fs28\\sa120\\sb" + std::to_string(inset) : "\\qc\\b\\fs28\\sa120",
        r.title);
    if (!r.framed)
        for (const std::string &l : ReportHeaderLines(r)) par("\\fs20", l);
    else
        par("\\fs18", "Дата: " + r.when + "    " + r.program);
    const int tab = Twips(frame::kWidth - frame::kTextInset);
    for (size_t i = 0; i < r.blocks.size(); ++i) {
        const ReportBlock &b = r.blocks[i];
        switch (b.kind) {
            case ReportBlock::Kind::Heading: {
                const std::string mark = "s" + std::to_string(i);
                out += b.level == 1 ? "\\pard\\plain\\f0\\b\\fs26\\sb240\\sa120\\keepn"
                                    : "\\pard\\plain\\f0\\b\\fs24\\sb200\\sa80\\keepn";
                out += in + " ";
                out += "{\\*\\bkmkstart " + mark + "}";
                AppendRtfText(out, b.text);
                out += "{\\*\\bkmkend " + mark + "}\\par\r\n";
                break;
            }
            case ReportBlock::Kind::Paragraph:
                par("\\fs22", b.text);
                break;
            case ReportBlock::Kind::Formula:
                if (b.number.empty()) {
                    Par(out, ("\\fs22" + formulaIndent).c_str(), b.text);
                } else {
                    out += "\\pard\\plain\\f0\\fs22" + formulaIndent + "\\tqr\\tx" +
                           std::to_string(tab) + " ";
                    AppendRtfText(out, b.text);
                    out += "\\tab ";
                    AppendRtfText(out, "(" + b.number + ")");
                    out += "\\par\r\n";
                }
                break;
            case ReportBlock::Kind::Table:
                Table(out, b.table, inset);
                break;
            case ReportBlock::Kind::Contents:
                par("\\qc\\b\\fs26\\sa120", b.text);
                for (size_t e = 0; e < b.table.rows.size(); ++e) {
                    const auto &row = b.table.rows[e];
                    out += "\\pard\\plain\\f0\\fs22" + in + "\\tx" + std::to_string(567 + inset) +
                           "\\tqr\\tldot\\tx" + std::to_string(tab) + " ";
                    AppendRtfText(out, row.size() > 0 ? row[0] : "");
                    out += "\\tab ";
                    AppendRtfText(out, row.size() > 1 ? row[1] : "");
                    out += "\\tab ";
                    if (e < b.targets.size())
                        out += "{\\field{\\*\\fldinst PAGEREF s" + std::to_string(b.targets[e]) +
                               " \\\\h}{\\fldrslt 1}}";
                    out += "\\par\r\n";
                }
                break;
            case ReportBlock::Kind::PageBreak:
                out += "\\pard\\plain\\f0\\fs2\\page\\par\r\n";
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

std::vector<int> LongestWords(const ReportTable &t, size_t cols) {
    std::vector<int> out(cols, 0);
    auto measure = [&](const std::vector<std::string> &cells) {
        for (size_t c = 0; c < cells.size() && c < cols; ++c) {
            int word = 0;
            for (unsigned char ch : cells[c]) {
                if (ch == ' ') {
                    word = 0;
                } else if ((ch & 0xC0) != 0x80) {  // a character starts here
                    out[c] = std::max(out[c], ++word);
                }
            }
        }
    };
    measure(t.header);
    for (const auto &r : t.rows) measure(r);
    return out;
}

std::vector<int> ColumnWidths(const ReportTable &t, int total, const std::vector<int> &least) {
    const size_t cols = least.size();
    std::vector<long> rel(cols);
    for (size_t c = 0; c < cols; ++c)
        rel[c] = c < t.widths.size() && t.widths[c] > 0 ? t.widths[c] : 1;
    std::vector<int> out(cols, 0);
    long need = 0;
    for (int l : least) need += std::max(l, 0);
    if (need >= total) {
        // No room for every word: each column its part of what they need.
        long at = 0, given = 0;
        for (size_t c = 0; c < cols; ++c) {
            at += std::max(least[c], 0);
            const int edge = need > 0 ? static_cast<int>(at * total / need)
                                      : static_cast<int>((c + 1) * total / cols);
            out[c] = edge - static_cast<int>(given);
            given = edge;
        }
        return out;
    }
    // Columns below their least get it; the others share the rest as the
    // relative widths say, until none is below its least.
    std::vector<bool> fixed(cols, false);
    for (bool changed = true; changed;) {
        changed = false;
        long room = total, shares = 0;
        for (size_t c = 0; c < cols; ++c) {
            if (fixed[c])
                room -= least[c];
            else
                shares += rel[c];
        }
        for (size_t c = 0; c < cols; ++c) {
            if (fixed[c]) {
                out[c] = least[c];
                continue;
            }
            out[c] = static_cast<int>(room * rel[c] / shares);
            if (out[c] < least[c]) {
                fixed[c] = true;
                changed = true;
            }
        }
    }
    // The rounding's rest to the last column, so that the widths make the total.
    int sum = 0;
    for (int w : out) sum += w;
    out.back() += total - sum;
    return out;
}

std::string Approx(const std::string &text, double v, char separator) {
    int digits = 0;
    bool leading = true;
    for (char c : text) {
        if (c == 'E' || c == 'e') break;
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++digits;
    }
    return digits > 4 ? " ≈ " + Sig4(v, separator) : std::string();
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

std::string *TitleBlock::field(const std::string &key) {
    if (key == "object") return &object;
    if (key == "designation") return &designation;
    if (key == "title") return &title;
    if (key == "organization") return &organization;
    if (key == "developer") return &developer;
    if (key == "checker") return &checker;
    if (key == "tcontrol") return &tcontrol;
    if (key == "ncontrol") return &ncontrol;
    if (key == "approver") return &approver;
    return nullptr;
}

const std::vector<std::pair<std::string, std::string>> &TitleBlock::Keys() {
    static const std::vector<std::pair<std::string, std::string>> keys = {
        {"object", "Объект"},
        {"designation", "Обозначение документа"},
        {"title", "Наименование документа"},
        {"organization", "Организация"},
        {"developer", "Разраб."},
        {"checker", "Пров."},
        {"tcontrol", "Т.контр."},
        {"ncontrol", "Н.контр."},
        {"approver", "Утв."},
    };
    return keys;
}

std::string TitleBlockFile(const std::string &dir) { return dir + "title-block.txt"; }

TitleBlock LoadTitleBlock(const std::string &path) {
    TitleBlock f;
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
        if (std::string *field = f.field(line.substr(0, eq))) *field = line.substr(eq + 1);
    }
    return f;
}

void SaveTitleBlock(const std::string &path, const TitleBlock &fields) {
    std::string text;
    for (const auto &[key, caption] : TitleBlock::Keys()) {
        std::string value = *fields.field(key);
        for (char &c : value)
            if (c == '\n' || c == '\r') c = ' ';
        text += key + "=" + value + "\n";
    }
    WriteFileAtomic(path, text);
}

namespace {
ReportFields FieldsFrom(const std::string &text) {
    ReportFields f;
    size_t at = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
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
}  // namespace

ReportFields LoadReportFields(const std::string &path, std::string *why) {
    std::string text;
    try {
        text = ReadRegularFile(path, kReportFieldsMaxBytes);
    } catch (const std::exception &e) {
        PathInfo entry;
        if (why && (StatPath(path, entry, false) || (errno != ENOENT && errno != ENOTDIR)))
            *why = e.what();
        return {};
    }
    return FieldsFrom(text);
}

namespace {
std::string FieldsText(const ReportFields &fields) {
    auto clean = [](std::string s) {
        for (char &c : s)
            if (c == '\n' || c == '\r') c = ' ';
        size_t chars = 0;
        for (size_t i = 0; i < s.size(); ++i)
            if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && ++chars > kReportFieldChars) {
                s.resize(i);
                break;
            }
        return s;
    };
    return "object=" + clean(fields.object) + "\ndrawing=" + clean(fields.drawing) +
           "\nperformer=" + clean(fields.performer) + "\n";
}
}  // namespace

void SaveReportFields(const std::string &path, const ReportFields &fields) {
    WriteFileAtomic(path, FieldsText(fields));
}

std::string KeepReportFields(const std::string &path, ReportFields &fields,
                             const ReportFields &loaded) {
    // Each round takes in what another run wrote meanwhile; the write is
    // refused when the file changed again since this read.
    for (int round = 0;; ++round) {
        FileStamp stamp;
        std::string bytes;
        try {
            bytes = ReadRegularFile(path, kReportFieldsMaxBytes, &stamp);
        } catch (const std::exception &) {
            // None (or none to read): nothing of another run to keep.
            SaveReportFields(path, fields);
            return {};
        }
        const ReportFields theirs = FieldsFrom(bytes);
        std::string kept;
        bool clash = false;
        for (auto [mine, was, disk] :
             {std::tuple{&fields.object, &loaded.object, &theirs.object},
              std::tuple{&fields.drawing, &loaded.drawing, &theirs.drawing},
              std::tuple{&fields.performer, &loaded.performer, &theirs.performer}}) {
            if (*disk == *was || *disk == *mine) continue;
            if (*mine == *was)
                *mine = *disk;
            else
                clash = true;
        }
        if (clash) {
            kept = WriteToFreeName(bytes, [&path](int n) {
                const std::time_t now = std::time(nullptr);
                char when[32] = "";
                if (const std::tm *tm = std::localtime(&now))
                    std::strftime(when, sizeof when, "%Y-%m-%d-%H%M%S", tm);
                const std::string stem = path.substr(0, path.size() - 4);  // ".txt"
                return stem + "." + when + (n == 1 ? "" : "-" + std::to_string(n)) + ".txt";
            });
        }
        try {
            WriteFiles({FileWrite{path, FieldsText(fields), &stamp}});
            return kept;
        } catch (const FileChangedError &) {
            if (round >= 8) throw;
        }
    }
}

Report CompleteReport(Form &window, const Reportable &source) {
    Report r = source.report();
    r.when = ReportTimeNow();
    r.program = ReportProgram();
    std::string why;
    r.fields = LoadReportFields(ReportFieldsFile(window.ctx.baseDir), &why);
    if (!why.empty())
        window.ctx.services.message(MsgKind::Warning,
                                    "Поля заголовка отчета не прочитаны: " + ErrorBoxText(why));
    if (!r.framed) {
        r.titleBlock = LoadTitleBlock(TitleBlockFile(window.ctx.baseDir));
        r.framed = !r.titleBlock.empty();
    }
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
