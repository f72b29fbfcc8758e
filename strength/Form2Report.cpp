// The wall strength window's report: the inputs as the window shows them, the
// formula of the chosen calculation type with the numbers put in, and φ from
// the hole-row panel when it came from there.
#include "strength/Form2.h"

namespace veltra {

namespace {

const char *const kTypeTitles[] = {
    "расчетная и минимальная толщина стенки",
    "приведенное напряжение в стенке",
    "допускаемое давление",
};

ReportTable InputTable() {
    ReportTable t;
    t.header = {"Обозначение", "Наименование", "Значение", "Единица"};
    t.widths = {3, 8, 4, 2};
    return t;
}

}  // namespace

void HoleRowPanel::addToReport(Report &r) const {
    const Calculation &c = last_;
    const char sep = ctx_.separator;
    const std::string &layout = RadioGroup1.items[static_cast<size_t>(c.layout)];
    r.heading("Коэффициент прочности стенки, ослабленной рядом отверстий");
    r.paragraph("Расположение отверстий: " + layout + ".");
    ReportTable t = InputTable();
    for (const auto &[symbol, text] : c.inputs) {
        const char *meaning = symbol == "d"   ? "Диаметр отверстия"
                              : c.layout == 0 ? "Составляющая косого шага"
                                              : "Шаг отверстий";
        t.rows.push_back({symbol, meaning, text, "мм"});
    }
    r.table(t);
    auto at = [&](const std::string &symbol) {
        for (const auto &[s, text] : c.inputs)
            if (s == symbol) return text;
        return std::string();
    };
    const std::string result = " = " + c.fiText + " ≈ " + Sig4(c.fi, sep);
    const std::string k = std::string("0") + sep + "75";
    if (c.layout == 0) {
        const std::string a = at("a"), b = at("b"), d = at("d");
        if (c.m < 5) {
            const std::string m = ctx_.toStr(c.m);
            r.formula("m = b / a = " + b + " / " + a + " = " + m);
            r.formula("φ = (1 − (d / a) / √(m² + 1)) / √(1 − " + k + " · (m² / (m² + 1))²)");
            r.formula("φ = (1 − (" + d + " / " + a + ") / √(" + m + "² + 1)) / √(1 − " + k +
                      " · (" + m + "² / (" + m + "² + 1))²)" + result);
        } else {
            const std::string n = ctx_.toStr(c.n);
            r.formula("m = b / a ≥ 5, n = a / b = " + a + " / " + b + " = " + n);
            r.formula("φ = (1 − (d / b) / √(n² + 1)) / √(1 − " + k + " · (1 / (n² + 1))²)");
            r.formula("φ = (1 − (" + d + " / " + b + ") / √(" + n + "² + 1)) / √(1 − " + k +
                      " · (1 / (" + n + "² + 1))²)" + result);
        }
        r.paragraph("где a, b — составляющие косого шага, мм; d — диаметр отверстия, мм.");
    } else {
        const std::string t1 = at("t1"), t2 = at("t2"), d = at("d");
        r.formula("φ = min((t1 − d) / t1; (t2 − d) / t2)");
        r.formula("φ = min((" + t1 + " − " + d + ") / " + t1 + "; (" + t2 + " − " + d + ") / " +
                  t2 + ") = min(" + ctx_.toStr(c.f1) + "; " + ctx_.toStr(c.f2) + ")" + result);
        r.paragraph(
            "где t1, t2 — шаги отверстий, мм; d — диаметр отверстия, мм; шаг t3 в расчет не "
            "входит.");
    }
}

Report TForm2::report() const {
    Report r;
    r.title = "Расчет на прочность обечайки (коллектора) под внутренним давлением";
    const int type = RadioGroup2.itemIndex();
    const char sep = ctx.separator;

    r.heading("Исходные данные");
    if (type >= 0)
        r.paragraph("Тип выполняемого расчета: " + RadioGroup2.items[static_cast<size_t>(type)] +
                    " (" + kTypeTitles[type] + ").");
    ReportTable t = InputTable();
    t.rows = {
        {"p", "Давление (" + ComboBox1.text() + ")", ComboBox3.text(), "МПа"},
        {"D", "Расчетный диаметр", ComboBox4.text(), "мм"},
        {"s", "Толщина стенки", ComboBox6.text(), "мм"},
        {"", "Материал трубы", ComboBox5.text(), ""},
        {"t", "Расчетная температура стенки", Edit2a.text(), "°C"},
        {"[σ]", "Допускаемое напряжение (" + ComboBox7.text() + ")", Edit3a.text(), "МПа"},
        {"φ", "Коэффициент прочности (" + ComboBox2.text() + ")", Edit1.text(), ""},
        {"c1", "Прибавка к расчетной толщине стенки", ComboBox8.text(), "мм"},
        {"c2", "Прибавка к расчетной толщине стенки", ComboBox9.text(), "мм"},
    };
    r.table(t);

    // Where [σ] and φ came from.
    if (!Edit3a.text().empty()) {
        if (!pickedStress_.empty() && Edit3a.text() == pickedStress_)
            r.paragraph("[σ] = " + Edit3a.text() +
                        " МПа выбрано из справочника допускаемых напряжений для стали 20, 20К при "
                        "температуре " +
                        pickedTemperature_ + " °C.");
        else
            r.paragraph("[σ] = " + Edit3a.text() + " МПа задано пользователем.");
    }
    const HoleRowPanel::Calculation &hole = holes.lastCalculation();
    const bool fromHoles = ComboBox2.itemIndex() == 1 && hole.layout >= 0 &&
                           !Edit1.text().empty() && Edit1.text() == hole.fiText;
    switch (ComboBox2.itemIndex()) {
        case 0:
            r.paragraph("φ = 1: бесшовная труба.");
            break;
        case 1:
            r.paragraph(fromHoles ? "φ = " + Edit1.text() +
                                        ": стенка, ослабленная рядом отверстий (расчет ниже)."
                                  : "φ: стенка, ослабленная рядом отверстий; коэффициент еще не "
                                    "рассчитан.");
            break;
        case 2:
            r.paragraph("φ = 1: сварной шов со 100% контролем.");
            break;
        case 3:
            r.paragraph("φ задан пользователем.");
            break;
        default:
            break;
    }
    r.paragraph(
        "Давление, материал, расчетная температура и вид допускаемого напряжения приведены для "
        "сведения: в формулы входят p, D, s, [σ], φ, c1, c2.");

    r.heading("Результаты расчета");
    const std::string why = record_.noResult(inputs());
    if (!why.empty() || type < 0 || type > 2) {
        r.paragraph(NoResult(why.empty() ? std::string("не выбран тип расчета") : why));
    } else if (type == 0) {
        r.formula("Sr = p · D / (2 · φ · [σ] + p)");
        r.formula("Sr = " + ComboBox3.text() + " · " + ComboBox4.text() + " / (2 · " +
                  Edit1.text() + " · " + Edit3a.text() + " + " + ComboBox3.text() +
                  ") = " + Edit10.text() + " мм ≈ " + Sig4(values_.Sr, sep) + " мм");
        r.formula("S = Sr + c1 + c2");
        r.formula("S = " + Edit10.text() + " + " + ComboBox8.text() + " + " + ComboBox9.text() +
                  " = " + Edit11.text() + " мм ≈ " + Sig4(values_.S, sep) + " мм");
        r.paragraph(
            "где Sr — расчетная толщина стенки, мм; S — минимальная толщина стенки, мм; p — "
            "давление, МПа; D — расчетный диаметр, мм; φ — коэффициент прочности; [σ] — "
            "допускаемое напряжение, МПа; c1, c2 — прибавки к расчетной толщине стенки, мм.");
    } else {
        const std::string se = ctx.toStr(values_.se);
        r.formula("se = s − c1 − c2 = " + ComboBox6.text() + " − " + ComboBox8.text() + " − " +
                  ComboBox9.text() + " = " + se + " мм");
        if (type == 1) {
            r.formula("σ = p · (D − se) / (2 · φ · se)");
            r.formula("σ = " + ComboBox3.text() + " · (" + ComboBox4.text() + " − " + se +
                      ") / (2 · " + Edit1.text() + " · " + se + ") = " + Edit13.text() + " МПа ≈ " +
                      Sig4(values_.sr, sep) + " МПа");
            r.paragraph(
                "где σ — приведенное напряжение, МПа; se — толщина стенки без прибавок, мм; p — "
                "давление, МПа; D — расчетный диаметр, мм; φ — коэффициент прочности.");
        } else {
            r.formula("[p] = 2 · se · φ · [σ] / (D − se)");
            r.formula("[p] = 2 · " + se + " · " + Edit1.text() + " · " + Edit3a.text() + " / (" +
                      ComboBox4.text() + " − " + se + ") = " + Edit12.text() + " МПа ≈ " +
                      Sig4(values_.pa, sep) + " МПа");
            r.paragraph(
                "где [p] — допускаемое давление, МПа; se — толщина стенки без прибавок, мм; φ — "
                "коэффициент прочности; [σ] — допускаемое напряжение, МПа; D — расчетный "
                "диаметр, мм.");
        }
    }
    if (fromHoles) holes.addToReport(r);
    return r;
}

}  // namespace veltra
