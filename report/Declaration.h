#pragma once
// What a calculation window says once about its calculation: the inputs (the
// control, the symbol, the meaning, the unit, and whether the calculation
// reads it), the results (the control, the symbol, the unit, the rounding
// the report shows beside it) and what runs when a calculation file is
// opened. Calculation files, the session, the record that keeps a report
// from showing stale numbers and the report's input table are all made from
// it, so an input added to the declaration is saved, reopened, compared and
// reported without another list to keep in step.
#include <functional>
#include <string>
#include <vector>

#include "core/CalcFile.h"
#include "report/Report.h"

namespace veltra {

// The calculation types an entry belongs to, one bit per type (bit i: the
// type with index i of the window's switch).
using CalcTypes = unsigned;
inline constexpr CalcTypes kEveryType = ~0u;
constexpr CalcTypes Types(std::initializer_list<int> indexes) {
    CalcTypes mask = 0;
    for (int i : indexes) mask |= 1u << i;
    return mask;
}

struct DeclaredInput {
    enum class Use {
        Read,  // the calculation reads it: a change makes its results stale
        Kept,  // only kept in files and the session (a field for the next row, a list's choice)
    };
    DeclaredInput(Control *control, std::string symbol = "", std::string meaning = "",
                  std::string unit = "", Use use = Use::Read, CalcTypes types = kEveryType,
                  std::function<std::string()> shown = {})
        : control(control),
          symbol(std::move(symbol)),
          meaning(std::move(meaning)),
          unit(std::move(unit)),
          use(use),
          types(types),
          shown(std::move(shown)) {}
    Control *control;
    std::string symbol;   // as the report writes it; empty with no meaning: not in the input table
    std::string meaning;  // the input table's name for it
    std::string unit;
    Use use = Use::Read;
    CalcTypes types = kEveryType;  // the types whose report lists it
    // The value the report shows; empty: the control's text.
    std::function<std::string()> shown;
};

struct DeclaredResult {
    enum class Rounding {
        AsShown,  // the field's text only
        Sig4,     // the field's text and "≈" four significant digits (Sig4)
    };
    DeclaredResult(Control *control, std::string symbol, std::string unit,
                   Rounding rounding = Rounding::Sig4, CalcTypes types = kEveryType)
        : control(control),
          symbol(std::move(symbol)),
          unit(std::move(unit)),
          rounding(rounding),
          types(types) {}
    Control *control;
    std::string symbol;
    std::string unit;
    Rounding rounding = Rounding::Sig4;
    CalcTypes types = kEveryType;  // the types that give it
};

struct Declaration {
    Form *form = nullptr;
    // In the order opening a file applies them: a control whose handler
    // resets another comes before it.
    std::vector<DeclaredInput> inputs;
    std::vector<DeclaredResult> results;
    // Runs once a file's inputs are all in place (nullptr: nothing).
    Handler recall;
    // Runs before a file's inputs are applied: inputs a file written before
    // they existed does not hold go back to how the window starts.
    Handler prepare;
    // The field beside which what the recall step reports is shown (nullptr:
    // as a box): one whose typing recomputes.
    Control *noticeField = nullptr;
    // The calculation type the window is set to now (0 for a window of one type).
    int type = 0;

    // Calculation files and the session.
    CalcSpec spec() const;
    // What the calculation reads as it stands now, for its record.
    std::vector<std::string> readNow() const;
    // The report's input table: the inputs with a symbol or a meaning that
    // belong to the type now.
    ReportTable inputTable() const;
    const DeclaredInput *input(const std::string &symbol) const;
    const DeclaredResult *result(const std::string &symbol) const;
};

// The head of a report's input table: symbol, meaning, value, unit.
ReportTable InputTableHead();

// "= TEXT UNIT" and, when rounded, " ≈ SIG4 UNIT": a result as a formula line ends.
std::string ResultTail(const std::string &text, double value, const std::string &unit,
                       DeclaredResult::Rounding rounding, char separator);

// A window whose calculation is declared.
class Declared {
public:
    virtual ~Declared() = default;
    virtual Declaration declaration() const = 0;
};

}  // namespace veltra
