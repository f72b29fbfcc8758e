#include "report/Declaration.h"

namespace veltra {

namespace {

// With no type chosen, only what every type has.
bool OfType(CalcTypes types, int type) {
    return types == kEveryType || (type >= 0 && type < 32 && (types >> type) & 1u);
}

std::string TextOf(const Control &c) {
    switch (c.kind()) {
        case Kind::Edit:
            return static_cast<const Edit &>(c).text();
        case Kind::ComboBox:
            return static_cast<const ComboBox &>(c).text();
        default:
            return CalcInputText(c);
    }
}

}  // namespace

CalcSpec Declaration::spec() const {
    CalcSpec s{form, {}, recall, {}, noticeField};
    s.prepare = prepare;
    for (const DeclaredInput &i : inputs) s.inputs.push_back(i.control);
    for (const DeclaredResult &r : results) s.results.push_back(r.control);
    return s;
}

std::vector<std::string> Declaration::readNow() const {
    std::vector<std::string> out;
    for (const DeclaredInput &i : inputs)
        if (i.use == DeclaredInput::Use::Read) out.push_back(CalcInputText(*i.control));
    return out;
}

ReportTable Declaration::inputTable() const {
    ReportTable t = InputTableHead();
    for (const DeclaredInput &i : inputs) {
        if ((i.symbol.empty() && i.meaning.empty()) || !OfType(i.types, type)) continue;
        t.rows.push_back({i.symbol, i.meaning, i.shown ? i.shown() : TextOf(*i.control), i.unit});
    }
    return t;
}

const DeclaredInput *Declaration::input(const std::string &symbol) const {
    for (const DeclaredInput &i : inputs)
        if (i.symbol == symbol) return &i;
    return nullptr;
}

const DeclaredResult *Declaration::result(const std::string &symbol) const {
    for (const DeclaredResult &r : results)
        if (r.symbol == symbol) return &r;
    return nullptr;
}

ReportTable InputTableHead() {
    ReportTable t;
    t.header = {"Обозначение", "Наименование", "Значение", "Единица"};
    t.widths = {3, 8, 4, 2};
    return t;
}

std::string ResultTail(const std::string &text, double value, const std::string &unit,
                       DeclaredResult::Rounding rounding, char separator) {
    const std::string u = unit.empty() ? "" : " " + unit;
    std::string out = " = " + text + u;
    if (rounding == DeclaredResult::Rounding::Sig4) {
        const std::string approx = Approx(text, value, separator);
        if (!approx.empty()) out += approx + u;
    }
    return out;
}

}  // namespace veltra
