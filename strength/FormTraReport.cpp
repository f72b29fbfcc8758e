// The report of the design wall temperature: the inputs, the shell type and
// case that chose the formula, the formula as the window shows it and with
// the numbers put in.
#include <cctype>

#include "report/Declaration.h"
#include "strength/FormTra.h"

namespace veltra {

namespace {

// The right side of a formula text with each symbol replaced by its text; the
// trailing unit " C" is left out.
std::string Substituted(const std::string &formula, const std::string &tm, const std::string &s,
                        const std::string &x, const std::string &dt) {
    std::string rhs = formula.substr(formula.find('=') + 1);
    while (!rhs.empty() && rhs.front() == ' ') rhs.erase(0, 1);
    if (rhs.size() >= 2 && rhs.compare(rhs.size() - 2, 2, " C") == 0) rhs.resize(rhs.size() - 2);
    std::string out;
    for (size_t i = 0; i < rhs.size();) {
        if (!std::isalpha(static_cast<unsigned char>(rhs[i]))) {
            out += rhs[i++];
            continue;
        }
        size_t j = i;
        while (j < rhs.size() && std::isalpha(static_cast<unsigned char>(rhs[j]))) ++j;
        const std::string name = rhs.substr(i, j - i);
        out += name == "tm" ? tm : name == "s" ? s : name == "x" ? x : name == "dt" ? dt : name;
        i = j;
    }
    return out;
}

}  // namespace

Report TFormTra::report() const {
    Report r;
    r.title = "Расчетная температура стенки барабана или коллектора";
    const bool drum = RadioButton1.checked(), collector = RadioButton2.checked();

    r.heading("Исходные данные");
    auto item = [](const RadioGroup &g) {
        const std::string text = Tidy(g.items[static_cast<size_t>(g.itemIndex())]);
        return text.empty() ? std::string("случай без формулы") : text;
    };
    if (drum && RadioGroup1.itemIndex() >= 0)
        r.paragraph("Тип обечайки: барабан, " + item(RadioGroup1) + ".");
    else if (collector && RadioGroup2.itemIndex() >= 0)
        r.paragraph("Тип обечайки: коллектор, " + item(RadioGroup2) + "; подвод среды: " +
                    (RadioGroup3.itemIndex() >= 0
                         ? RadioGroup3.items[static_cast<size_t>(RadioGroup3.itemIndex())]
                         : std::string("не выбран")) +
                    ".");
    else
        r.paragraph(drum ? "Тип обечайки: барабан, случай не выбран."
                    : collector ? "Тип обечайки: коллектор, случай не выбран."
                                : "Тип обечайки не выбран.");
    ReportTable t;
    t.header = {"Обозначение", "Наименование", "Значение", "Единица"};
    t.widths = {3, 8, 4, 2};
    t.rows = {{"tm", "Температура среды", Edit2.text(), "°C"},
              {"s", "Толщина стенки", Edit3.text(), "мм"}};
    if (!drum) {
        t.rows.push_back({"dt", "Температурная развертка", Edit5.text(), "°C"});
        t.rows.push_back({"x", "Коэффициент перемешивания", Edit4.text(), ""});
    }
    r.table(t);

    r.heading("Результат расчета");
    const std::string why = record_.noResult(inputs());
    if (!why.empty()) {
        r.paragraph(NoResult(why));
        return r;
    }
    const std::string &formula = Label1.caption();
    r.formula(formula);
    r.formula(
        "t = " + Substituted(formula, Edit2.text(), Edit3.text(), Edit4.text(), Edit5.text()) +
        ResultTail(Edit1.text(), t_, "°C", DeclaredResult::Rounding::Sig4, ctx.separator));
    r.paragraph(drum ? "где t — расчетная температура стенки, °C; tm — температура среды, °C; s — "
                       "толщина стенки, мм."
                     : "где t — расчетная температура стенки, °C; tm — температура среды, °C; s — "
                       "толщина стенки, мм; x — коэффициент перемешивания; dt — температурная "
                       "развертка, °C.");
    return r;
}

}  // namespace veltra
