// The report of the strength coefficient of simple holes: the inputs, row or
// single hole with the test that decided it, the formulas with the numbers put
// in, and the warnings the window gave.
#include "strength/Smolpro4n.h"

namespace veltra {

// Reads what calculate() left in values_ and record_ and repeats no part of the calculation; the
// box texts supply the numbers put into the formulas.
Report Tsmolpro4n::report() const {
    Report r;
    r.title = "Коэффициент прочности стенки, ослабленной простыми отверстиями";
    const char sep = ctx.separator;
    const int dir = RadioGroup1.itemIndex();

    r.heading("Исходные данные");
    // A negative index means no direction is selected and would be out of range for items.
    if (dir >= 0)
        r.paragraph("Расположение простых отверстий: " +
                    Tidy(RadioGroup1.items[static_cast<size_t>(dir)]) + ".");
    ReportTable t;
    t.header = {"Обозначение", "Наименование", "Значение", "Единица"};
    t.widths = {3, 8, 4, 2};
    t.rows = {
        {"D", "Расчетный диаметр обечайки", ComboBox4.text(), "мм"},
        {"s", "Толщина стенки", ComboBox6.text(), "мм"},
        {"d", "Средний диаметр отверстия", ComboBox1.text(), "мм"},
        {"t", "Расстояние между отверстиями", ComboBox2.text(), "мм"},
        {"b", "Расстояние между отверстиями (для проверки ввода)", ComboBox3.text(), "мм"},
        {"c", "Прибавка к толщине стенки", ComboBox5.text(), "мм"},
    };
    r.table(t);

    r.heading("Результаты расчета");
    // Must precede any use of values_: a stopped or refused calculation leaves the numbers of an
    // earlier run, or the initial zeros, in place. The report then ends after the inputs and the
    // reason.
    const std::string why = record_.noResult(inputs());
    if (!why.empty()) {
        r.paragraph(NoResult(why));
        return r;
    }
    const std::string &D = ComboBox4.text(), &s = ComboBox6.text(), &d = ComboBox1.text(),
                      &tt = ComboBox2.text(), &c = ComboBox5.text();
    const std::string rText = ctx.toStr(values_.r);
    r.formula("r = √((s − c) · D) = √((" + s + " − " + c + ") · " + D + ") = " + rText + " мм");
    const std::string test = "2 · r = " + ctx.toStr(values_.twoR) + " мм, t − d = " + tt + " − " +
                             d + " = " + ctx.toStr(values_.ligament) + " мм";
    // Follows the stored decision instead of comparing again, so the text cannot disagree with the
    // formula that produced fi.
    if (!values_.single) {
        r.paragraph(test + ": 2 · r ≥ t − d, отверстия образуют ряд.");
        const std::string result = " = " + Edit1.text() + " ≈ " + Sig4(values_.fi, sep);
        // Mirrors the choice in calculate(): index 1 doubles the ligament, another index does not.
        // Change both together, or the printed formula will not yield the printed result.
        if (dir == 1) {
            r.formula("φ = 2 · (t − d) / t");
            r.formula("φ = 2 · (" + tt + " − " + d + ") / " + tt + result);
        } else {
            r.formula("φ = (t − d) / t");
            r.formula("φ = (" + tt + " − " + d + ") / " + tt + result);
        }
    } else {
        r.paragraph(test + ": 2 · r < t − d, отверстие одиночное.");
        r.formula("z = d / r = " + d + " / " + rText + " = " + Edit2.text() + " ≈ " +
                  Sig4(values_.z, sep));
        // The constant 1.75 of calculate(), written with the user's decimal separator so that it
        // matches the other numbers in the line.
        const std::string k = std::string("1") + sep + "75";
        r.formula("φ = 2 / (z + " + k + ")");
        r.formula("φ = 2 / (" + Edit2.text() + " + " + k + ") = " + Edit1.text() + " ≈ " +
                  Sig4(values_.fi, sep));
    }
    r.paragraph(
        "где φ — коэффициент прочности; z — параметр одиночного отверстия; r — расчетный "
        "параметр, мм; D — расчетный диаметр обечайки, мм; s — толщина стенки, мм; c — прибавка "
        "к толщине стенки, мм; d — средний диаметр отверстия, мм; t — расстояние между "
        "отверстиями, мм.");
    // Messages stand in the order they were given: the single-hole notice first, then those on
    // closeness.
    if (!record_.messages.empty()) {
        r.heading("Сообщения при расчете");
        for (const std::string &m : record_.messages) r.paragraph(m);
    }
    return r;
}

}  // namespace veltra
