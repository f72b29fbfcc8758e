#pragma once
// A calculation report as a document: a title, the header (date and time,
// the program and its version, the fields the user fills once: object,
// drawing designation, performed by) and blocks of headings, paragraphs,
// formula lines and tables. A window builds it from its own state; the
// desktop side only renders it (preview, printer, PDF) and this layer writes
// it as plain text and as Rich Text Format.
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace veltra {

class Form;
class Control;

struct ReportTable {
    std::vector<std::string> header;  // repeated at the top of every page
    std::vector<std::vector<std::string>> rows;
    std::vector<int> widths;  // relative widths of the columns
    bool totals = false;      // the last row sums the others (set in bold)
};

// The longest word of each column (its header's too), in characters.
std::vector<int> LongestWords(const ReportTable &t, size_t cols);
// The columns' widths out of total: shared as the table's relative widths
// say, but none below its least (the room its longest word takes, so that a
// narrow column never breaks a word); where the least do not fit together,
// the total is shared in proportion to them.
std::vector<int> ColumnWidths(const ReportTable &t, int total, const std::vector<int> &least);

struct ReportBlock {
    // Contents: the list of a document's sections with their sheets, one
    // entry per line of `table.rows` ({number, title}), each pointing at the
    // heading block of `targets`. PageBreak: what follows starts a new sheet.
    enum class Kind { Heading, Paragraph, Formula, Table, Contents, PageBreak };
    Kind kind = Kind::Paragraph;
    std::string text;
    ReportTable table;
    int level = 2;                // Heading: 1 for a section of a document, 2 within it
    std::string number;           // Formula: its number in the document, "1.2"
    std::vector<size_t> targets;  // Contents: the index of each entry's heading
};

// A quantity a calculation gave or read, as its report shows it: the verdicts
// of a calculation note compare these and nothing else.
struct ReportQuantity {
    std::string key;   // "S", "σ", "[σ]", "p", "[p]", "t"
    double value = 0;  // as the calculation kept it
    std::string text;  // as the report shows it
    std::string unit;
};

// The fields of the title block of a text document (the main one on the
// first sheet, the short one on the following sheets). The program remembers
// them; a report carries them when any is filled.
struct TitleBlock {
    std::string object;        // the object the document belongs to
    std::string designation;   // the document's designation
    std::string title;         // the document's name
    std::string organization;  // the organisation
    std::string developer;     // Разраб.
    std::string checker;       // Пров.
    std::string tcontrol;      // Т.контр.
    std::string ncontrol;      // Н.контр.
    std::string approver;      // Утв.
    bool operator==(const TitleBlock &) const = default;
    bool empty() const { return *this == TitleBlock{}; }
    // The field a key names ("object", "designation", ...), or nullptr.
    std::string *field(const std::string &key);
    const std::string *field(const std::string &key) const {
        return const_cast<TitleBlock *>(this)->field(key);
    }
    // The keys in the order of the form, with the captions the user sees.
    static const std::vector<std::pair<std::string, std::string>> &Keys();
};

// The remembered title block, beside the header fields: "key=value" lines; a
// missing or unreadable file gives empty fields.
std::string TitleBlockFile(const std::string &dir);
TitleBlock LoadTitleBlock(const std::string &path);
// Through the one atomic writer; throws FileError when it cannot.
void SaveTitleBlock(const std::string &path, const TitleBlock &fields);

// The header fields the user fills in once; the program remembers them.
struct ReportFields {
    std::string object;     // "Объект"
    std::string drawing;    // "Обозначение чертежа"
    std::string performer;  // "Выполнил"
    bool operator==(const ReportFields &) const = default;
};

struct Report {
    std::string title;
    std::string when;     // "YYYY-MM-DD HH:MM"
    std::string program;  // "Veltra 1.0.0"
    ReportFields fields;
    std::vector<ReportBlock> blocks;
    // The sheets get the frame and the title block when this is set (the
    // header lines under the title are then left out of the documents).
    bool framed = false;
    TitleBlock titleBlock;
    // A title sheet before the first sheet of the frame (a calculation note).
    bool titleSheet = false;
    std::vector<ReportQuantity> quantities;
    const ReportQuantity *quantityOf(const std::string &key) const {
        for (const ReportQuantity &q : quantities)
            if (q.key == key) return &q;
        return nullptr;
    }

    void heading(std::string text) { add(ReportBlock::Kind::Heading, std::move(text)); }
    void paragraph(std::string text) { add(ReportBlock::Kind::Paragraph, std::move(text)); }
    void formula(std::string text) { add(ReportBlock::Kind::Formula, std::move(text)); }
    void quantity(std::string key, double value, std::string text, std::string unit) {
        quantities.push_back({std::move(key), value, std::move(text), std::move(unit)});
    }
    void table(ReportTable t) {
        ReportBlock b;
        b.kind = ReportBlock::Kind::Table;
        b.table = std::move(t);
        blocks.push_back(std::move(b));
    }

private:
    void add(ReportBlock::Kind kind, std::string text) {
        ReportBlock b;
        b.kind = kind;
        b.text = std::move(text);
        blocks.push_back(std::move(b));
    }
};

// The lines of the header under the title: the date and program, then the
// three fields, each "Name: value".
std::vector<std::string> ReportHeaderLines(const Report &r);

// The plain text: the title, the header lines, then every heading,
// paragraph and formula line on a line of its own and every table row on
// one line with its cells joined by " | ".
std::vector<std::string> ReportPlainLines(const Report &r);

// The title block's fields, each "Caption: value", when the report is framed.
std::vector<std::string> TitleBlockLines(const Report &r);
// A formula line with its number at the right: "σ = ...   (1.2)".
std::string FormulaLine(const ReportBlock &b);

// The report as Rich Text Format: headings and paragraphs, formula lines
// indented, tables as real tables with borders, their header row repeated
// on every page. 7-bit ASCII.
std::string ReportRtf(const Report &r);

// A number rounded to 4 significant digits for the eye, with trailing zeros
// kept (2,940; 46,67; 12,60; 250,0) and the decimal separator given.
std::string Sig4(double v, char separator);
// " ≈ " and v to four significant digits, when the text of the result has
// more digits than that; "" where rounding adds nothing ("308", "0,5").
std::string Approx(const std::string &text, double v, char separator);

// The date and time a report shows: VELTRA_REPORT_TIME when set, otherwise
// the local time now, as "YYYY-MM-DD HH:MM".
std::string ReportTimeNow();
// "Veltra" and the version.
std::string ReportProgram();

// The remembered header fields: the file holds "key=value" lines (UTF-8,
// also with the byte-order mark an editor puts first). Each field holds up to
// kReportFieldChars characters, so whatever is written is read back. A
// missing file gives empty fields; one that cannot be read (too big, not a
// file) too, with why set to the reason.
inline constexpr size_t kReportFieldChars = 1000;
inline constexpr uint64_t kReportFieldsMaxBytes = 64 * 1024;
std::string ReportFieldsFile(const std::string &dir);
ReportFields LoadReportFields(const std::string &path, std::string *why = nullptr);
// Through the one atomic writer, each field cut to kReportFieldChars
// characters; throws FileError when it cannot.
void SaveReportFields(const std::string &path, const ReportFields &fields);
// The fields the user changed here, from loaded (what this run read or last
// wrote) to fields, written over the file as another run sharing the folder
// may have rewritten it meanwhile: the other run's changes to the fields not
// changed here stay (fields then holds them too). Where both changed a field
// this run's text is written, after the other's file is kept beside it under
// a dated name, which is returned (empty when nothing was kept). Throws
// FileError when it cannot write.
std::string KeepReportFields(const std::string &path, ReportFields &fields,
                             const ReportFields &loaded);

// What a window's last calculation left, so that its report never shows
// numbers that do not belong to the inputs on screen: the inputs it read
// (texts and choices), and whether it gave results, failed (the message the
// window showed) or stopped (why).
struct CalcRecord {
    enum class State { None, Done, Failed, Stopped };
    State state = State::None;
    std::vector<std::string> inputs;
    std::string why;
    std::vector<std::string> messages;  // the warnings it showed

    void start(std::vector<std::string> read) {
        state = State::None;
        inputs = std::move(read);
        why.clear();
        messages.clear();
    }
    void done() { state = State::Done; }
    void fail(std::string message) {
        state = State::Failed;
        why = std::move(message);
    }
    void stop(std::string reason) {
        state = State::Stopped;
        why = std::move(reason);
    }
    // Empty when the results on screen belong to the inputs now; otherwise
    // why there is no result, as a sentence.
    std::string noResult(const std::vector<std::string> &now) const;
};

// The names of the inputs whose texts are empty, joined by ", ".
std::string EmptyNames(const std::vector<std::pair<std::string, std::string>> &namedTexts);

// A caption as a report quotes it: blanks at the ends dropped, runs of
// blanks inside made one.
std::string Tidy(const std::string &caption);

// The sentence a report gives instead of results: "Результата нет: " and why.
std::string NoResult(const std::string &why);

// The text of the error box for an error.
std::string RecordedError(const std::exception &e);

// Runs a calculation under a record: an error it throws is recorded with the
// text of the error box and passed on.
template <class F>
void Recorded(CalcRecord &record, std::vector<std::string> inputs, F &&calculation) {
    record.start(std::move(inputs));
    try {
        calculation();
    } catch (const std::exception &e) {
        record.fail(RecordedError(e));
        throw;
    }
}

// A window that has a report.
class Reportable {
public:
    virtual ~Reportable() = default;
    // The content from the window's state now; the header (time, program,
    // fields) is filled in by CompleteReport.
    virtual Report report() const = 0;
    // The window's visible command that opens the report.
    virtual Control &reportCommand() = 0;
    // The title block's fields as the user changed them in the preview: true
    // when the source keeps them itself (the note window), false when they
    // are only to be remembered.
    virtual bool takeTitleBlock(const TitleBlock &) { return false; }
};

// The report of a window with its header filled in.
Report CompleteReport(Form &window, const Reportable &source);

// What the desktop does with reports: the program opens its preview window,
// the scenario runner prints the plain text. One per process.
class ReportDesk {
public:
    virtual ~ReportDesk() = default;
    virtual void open(Form &window, Reportable &source) = 0;
    // The report as PDF (A4, fonts embedded); throws Error when it cannot.
    virtual std::string pdf(const Report &r) = 0;
};
void SetReportDesk(ReportDesk *desk);
ReportDesk *CurrentReportDesk();

// The window's report command: the desk opens the report.
void OpenReport(Form &window, Reportable &source);

// Whether a file name asks for PDF or RTF, by its extension (any case).
enum class ReportFormat { None, Pdf, Rtf };
ReportFormat ReportFormatOf(const std::string &path);

// Saves the report of the window into path as PDF or RTF by the extension,
// through the one atomic writer. A failure keeps the old file and shows the
// reason as an error message of the window's program; returns whether saved.
bool ExportReport(Form &window, const Reportable &source, const std::string &path);
bool SaveReportFile(Form &window, const Report &r, const std::string &path);

}  // namespace veltra
