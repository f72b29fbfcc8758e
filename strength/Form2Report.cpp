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

}  // namespace

void HoleRowPanel::addToReport(Report &r) const {
    const Calculation &c = last_;
    const char sep = ctx_.separator;
    const std::string &layout = RadioGroup1.items[static_cast<size_t>(c.layout)];
    r.heading("Коэффициент прочности стенки, ослабленной рядом отверстий");
    r.paragraph("Расположение отверстий: " + layout + ".");
    ReportTable t = InputTableHead();
    for (const auto &[symbol, text] : c.inputs) {
        const char *meaning = symbol == "d"   ? "Диаметр отверстия"
                              : c.layout == 0 ? "Составляющая косого шага"
                                              : "Шаг отверстий";
        t.rows.push_back({symbol, meaning, text, "мм"});
    }
    r.table(t);
    for (const std::string &line : c.formulas(sep)) r.formula(line);
    if (c.layout == 0) {
        r.paragraph("где a, b — составляющие косого шага, мм; d — диаметр отверстия, мм.");
    } else {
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
    const Declaration d = declaration();
    r.table(d.inputTable());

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
    // What the window shows beside the inputs but the formulas do not take.
    std::string record;
    if (!ComboBox5.text().empty()) record += "материал трубы " + ComboBox5.text() + ", ";
    if (!Edit2a.text().empty())
        record += "расчетная температура стенки t = " + Edit2a.text() + " °C, ";
    r.paragraph("Для сведения, в формулы не входят: " + record +
                "вид давления и вид допускаемого напряжения. В формулы входят " +
                (type == 0 ? "p, D, [σ], φ, c1, c2." : "p, D, s, [σ], φ, c1, c2."));

    r.heading("Результаты расчета");
    const std::string why = record_.noResult(d.readNow());
    if (!why.empty() || type < 0 || type > 2) {
        r.paragraph(NoResult(why.empty() ? std::string("не выбран тип расчета") : why));
    } else {
        // The inputs on screen are those of the last calculation: computed
        // again, they give its numbers and the formula lines.
        WallStrength w;
        CalculateWallStrength(wallInput(), sep, w);
        for (const std::string &line : w.formulas) r.formula(line);
        // What a verdict may compare, as the window shows it.
        if (type == 0) {
            r.quantity("S", w.S, Edit11.text(), "мм");
        } else if (type == 1) {
            r.quantity("σ", w.sigma, Edit13.text(), "МПа");
            r.quantity("[σ]", ctx.parse(Edit3a.text()), Edit3a.text(), "МПа");
        } else {
            r.quantity("[p]", w.pAllowed, Edit12.text(), "МПа");
            r.quantity("p", ctx.parse(ComboBox3.text()), ComboBox3.text(), "МПа");
        }
        if (type == 0)
            r.paragraph(
                "где Sr — расчетная толщина стенки, мм; S — минимальная толщина стенки, мм; p — "
                "давление, МПа; D — расчетный диаметр, мм; φ — коэффициент прочности; [σ] — "
                "допускаемое напряжение, МПа; c1, c2 — прибавки к расчетной толщине стенки, мм.");
        else if (type == 1)
            r.paragraph(
                "где σ — приведенное напряжение, МПа; se — толщина стенки без прибавок, мм; p — "
                "давление, МПа; D — расчетный диаметр, мм; φ — коэффициент прочности.");
        else
            r.paragraph(
                "где [p] — допускаемое давление, МПа; se — толщина стенки без прибавок, мм; φ — "
                "коэффициент прочности; [σ] — допускаемое напряжение, МПа; D — расчетный "
                "диаметр, мм.");
    }
    if (fromHoles) holes.addToReport(r);
    return r;
}

}  // namespace veltra
