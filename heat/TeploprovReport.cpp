// The heat conduction report: the wall and its temperatures, the insulation
// layers as the grid shows them, and the formulas of the wall kind with the
// numbers put in.
#include "heat/Teploprov.h"

namespace veltra {

Report Tteploprov::report() const {
    Report r;
    r.title = "Теплопроводность через изолированную стенку";
    const Declaration d = declaration();
    const bool pipe = d.type == static_cast<int>(HeatWall::Pipe),
               box = d.type == static_cast<int>(HeatWall::Box);
    const std::string kind = pipe  ? RadioButton2.caption()
                             : box ? RadioButton3.caption()
                                   : RadioButton1.caption();

    r.heading("Исходные данные");
    r.paragraph("Стенка: " + kind + ". Режим расчета: " + ComboBox1.text() + ".");
    r.table(d.inputTable());

    r.heading("Слои изоляции");
    ReportTable layers;
    for (int c = 0; c < StringGrid1.colCount(); ++c)
        layers.header.push_back(StringGrid1.cell(0, c));
    layers.widths = {9, 7, 4, 5, 5, 11, 11};
    for (int row = 1; row <= kLayers; ++row) {
        if (StringGrid1.cell(row, 0).empty()) continue;
        std::vector<std::string> cells;
        for (int c = 0; c < StringGrid1.colCount(); ++c) cells.push_back(StringGrid1.cell(row, c));
        layers.rows.push_back(std::move(cells));
    }
    if (layers.rows.empty())
        r.paragraph("Слоев изоляции нет.");
    else
        r.table(layers);

    r.heading("Результаты расчета");
    const std::string why = record_.noResult(d.readNow());
    if (!why.empty()) {
        r.paragraph(NoResult(why));
        return r;
    }
    // The inputs on screen are those of the last calculation: computed again,
    // they give its numbers and the formula lines.
    HeatLoss h;
    CalculateHeatLoss(heatInput(), ctx.separator, h);
    for (const std::string &line : h.formulas) r.formula(line);
    if (h.done) r.quantity("t", h.t, Edit7.text(), "°C");
    r.paragraph(
        std::string("где R — термическое сопротивление слоев; q — средний тепловой поток") +
        (pipe ? " на метр длины трубы" : "") +
        "; t — расчетная температура наружной поверхности, °C; α — коэффициент теплоотдачи от "
        "наружной поверхности к воздуху; si — толщина слоя, мм; λi — теплопроводность слоя, "
        "Вт/(м·K)" +
        (pipe ? "; D — наружный диаметр изоляции, м." : "."));
    r.paragraph(
        "Расчет в один проход: ориентировочная температура To задает α и не уточняется по "
        "результату t.");
    return r;
}

}  // namespace veltra
