// The report of the strength coefficient of simple holes: the inputs, row or
// single hole with the test that decided it, the formulas with the numbers put
// in, and the warnings the window gave.
#include "strength/Smolpro4n.h"

namespace veltra {

Report Tsmolpro4n::report() const {
    Report r;
    r.title = "Коэффициент прочности стенки, ослабленной простыми отверстиями";
    const int dir = RadioGroup1.itemIndex();

    r.heading("Исходные данные");
    if (dir >= 0)
        r.paragraph("Расположение простых отверстий: " +
                    Tidy(RadioGroup1.items[static_cast<size_t>(dir)]) + ".");
    const Declaration decl = declaration();
    r.table(decl.inputTable());

    r.heading("Результаты расчета");
    const std::string why = record_.noResult(decl.readNow());
    if (!why.empty()) {
        r.paragraph(NoResult(why));
        return r;
    }
    // The inputs on screen are those of the last calculation: computed again,
    // they give its numbers and the formula lines.
    SimpleHoles h;
    CalculateSimpleHoles(holesInput(), ctx.separator, h);
    for (const ReportBlock &line : h.lines) r.blocks.push_back(line);
    r.paragraph(
        "где φ — коэффициент прочности; z — параметр одиночного отверстия; r — расчетный "
        "параметр, мм; D — расчетный диаметр обечайки, мм; s — толщина стенки, мм; c — прибавка "
        "к толщине стенки, мм; d — средний диаметр отверстия, мм; t — расстояние между "
        "отверстиями, мм.");
    if (!record_.messages.empty()) {
        r.heading("Сообщения при расчете");
        for (const std::string &m : record_.messages) r.paragraph(m);
    }
    return r;
}

}  // namespace veltra
