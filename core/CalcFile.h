#pragma once
// Calculation files: the inputs of a window as the user typed them, one
// readable line each, so that a calculation can be saved, reopened and
// recomputed later, and the session kept between runs.
//
//     Veltra calculation 2
//     window Form2
//     separator ","
//     RadioGroup2 = 0
//     ComboBox3 = "4,0"
//     CheckBox1 = true
//     StringGrid1[1] = "Сталь 20" "12,5" "14"
//     # Edit10 = "2,47"          (results: for the reader, never read back)
//     end
//
// UTF-8, lines ended by LF (CR LF and CR are read too). A text is written in
// double quotes with the escapes \" \\ \t \r \n; a list index as an integer;
// a check or radio button as true or false; a grid row as the texts of its
// cells. Blank lines and lines starting with # are skipped. The session file
// is the same with the first line "Veltra session 1", one "window" block per
// window, and the window's recent files as `recent "PATH"` lines.
//
// The line "end" closes a file of version 2: a file of that version without
// it was cut short (a full disk, a copy broken off) and is refused whole.
// Version 1, written before, had no such line and is read as it was.
//
// Reading checks the whole file before anything is applied: a file with any
// fault leaves the window exactly as it was.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Controls.h"
#include "core/Files.h"

namespace veltra {

inline constexpr const char *kCalcMagic = "Veltra calculation";
inline constexpr const char *kSessionMagic = "Veltra session";
inline constexpr int kCalcVersion = 2;
inline constexpr int kCalcEndVersion = 2;  // the first version closed by the end line
inline constexpr const char *kCalcEnd = "end";
inline constexpr const char *kCalcExtension = "vcalc";
// A calculation file holds a window's inputs up to kCalcMaxBytes; the
// session a part of that size for the main window and for each calculation
// window, with their recent files.
inline constexpr uint64_t kCalcMaxBytes = 4 * 1024 * 1024;
inline constexpr uint64_t kSessionMaxBytes = 8 * kCalcMaxBytes;
inline constexpr size_t kRecentFiles = 8;

// What a window keeps in a calculation file: its inputs in the order opening
// applies them (the order a user fills the window in: a control whose
// handler resets another comes first), what runs once they are all in place,
// and the results written for the reader. `noticeField` is where what the
// steps report shows when they run without the user (the session coming
// back): the field whose typing recomputes; nullptr for the first field of
// the inputs.
struct CalcSpec {
    Form *form = nullptr;
    std::vector<Control *> inputs;
    Handler recompute;
    std::vector<Control *> results;
    Control *noticeField = nullptr;
    // Whether the window's pick-only lists hold all their items from the
    // start, so that a file's text that is none of them is refused (false
    // for the main window, whose lists load with its tabs).
    bool pickListsFixed = true;
    // Runs before the file's lines are applied (a line the file does not
    // have leaves its input as it is: this puts such inputs back to how the
    // window starts, for files written before they existed).
    Handler prepare = nullptr;
};

// A fault in a calculation or session file, with the Russian message that
// names the file and the line.
class CalcError : public std::runtime_error {
public:
    explicit CalcError(const std::string &what, bool gone = false)
        : std::runtime_error(what), gone(gone) {}
    bool gone;  // the file is not there (deleted or renamed)
};

// One input line as read, checked against the window.
struct CalcValue {
    Control *control = nullptr;
    int line = 0;
    int row = -1;                    // grid row
    std::vector<std::string> texts;  // Edit, ComboBox, Memo (one), grid row (cells)
    long long number = 0;            // RadioGroup, PageControl (the page in front)
    bool flag = false;               // RadioButton, CheckBox
};

struct CalcSection {
    const CalcSpec *spec = nullptr;
    char separator = ',';
    std::vector<CalcValue> values;
    std::vector<std::string> recent;  // session only
    bool modified = false;            // session only
    // Session only: the sessions of other runs in the same folder that the
    // run which wrote this one kept beside it (`kept "PATH"` lines).
    std::vector<std::string> kept;
};

// The lines of a window's section (without the first line): window,
// separator, inputs, then the results as comments.
std::string CalcSectionText(const CalcSpec &spec, char separator);
// A calculation file of one window.
std::string CalcFileText(const CalcSpec &spec, char separator);
// Empty when the window's inputs fit in a calculation file (and in its part
// of the session); otherwise why not, naming the field that takes the most
// room ("данные окна «...» занимают ..."); session: said of the window's part
// of the session.
std::string CalcTooBig(const CalcSpec &spec, char separator, bool session = false);

// Reads a file of the given kind (kCalcMagic or kSessionMagic). `windows`
// are the windows that may appear; `name` is the file name the messages use.
// Throws CalcError.
std::vector<CalcSection> ParseCalc(const std::string &bytes, const std::string &name,
                                   const char *magic, const std::vector<const CalcSpec *> &windows);

// Reads a calculation file from disk (size limit, a file that changes while
// it is read): throws CalcError. With stamp, records what was read there.
std::vector<CalcSection> ReadCalcFile(const std::string &path, const std::string &name,
                                      const char *magic,
                                      const std::vector<const CalcSpec *> &windows,
                                      FileStamp *stamp = nullptr);

// A seam for tests: runs between the first read of a calculation file and
// the read that checks it did not change meanwhile (nullptr: nothing).
void SetCalcReReadHook(std::function<void(const std::string &path)> hook);

// Puts the inputs into the window through its controls, as the user types
// them (each write runs the handlers it runs in the window, and what they
// report becomes the window's notice), then runs the recompute step. Texts that are numbers in the
// file's separator are written with `separator`. Unattended (the session
// coming back at start-up), no step shows a box: what the switches and the
// recompute step report becomes the window's notice as well.
void ApplyCalc(const CalcSection &section, char separator, bool unattended = false);

// A text in double quotes with the escapes above.
std::string CalcQuote(const std::string &text);

// One input as it stands now, as a file has it (its lines).
std::string CalcInputText(const Control &c);
// The inputs as they stand now, as a file has them.
std::string CalcInputsText(const CalcSpec &spec);
// The same with the numbers written with a comma, for telling whether the
// inputs changed: a switch of the decimal separator is no change.
std::string CalcInputsKey(const CalcSpec &spec);

}  // namespace veltra
