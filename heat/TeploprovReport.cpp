// The heat conduction report: the wall and its temperatures, the insulation
// layers as the grid shows them, and the formulas of the wall kind with the
// numbers put in.
#include "core/FloatMath.h"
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
    const bool design = CheckBox1.checked() || CheckBox2.checked();
    if (design || !Edit13.text().empty()) {
        ReportTable t = InputTableHead();
        t.rows.push_back({"λ(t)", "Теплопроводность слоев с формулой материала",
                          CheckBox1.checked() ? "при средней температуре слоя" : "как задана", ""});
        t.rows.push_back({"To", "Температура наружной поверхности",
                          CheckBox2.checked() ? "из баланса на поверхности" : "ориентировочная",
                          ""});
        if (!Edit13.text().empty())
            t.rows.push_back({"τ", "Часов работы в году", Edit13.text(), "ч"});
        r.table(t);
    }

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
    // The target of the thickness search, for a conclusion that compares t with it.
    Extended target = 0;
    if (h.done && TryStrToFloat(Edit17.text(), ctx.separator, target))
        r.quantity("Tз", Store(target), Edit17.text(), "°C");
    r.paragraph(
        std::string("где R — термическое сопротивление слоев; q — средний тепловой поток") +
        (pipe ? " на метр длины трубы" : "") +
        "; t — расчетная температура наружной поверхности, °C; α — коэффициент теплоотдачи от "
        "наружной поверхности к воздуху; si — толщина слоя, мм; λi — теплопроводность слоя, "
        "Вт/(м·K)" +
        (pipe ? "; D — наружный диаметр изоляции, м." : "."));
    if (CheckBox2.checked())
        r.paragraph(
            "Температура наружной поверхности t найдена из баланса: тепло, проходящее "
            "через слои, равно теплу, отданному воздуху; ориентировочная температура To = " +
            Edit3.text() + " °C не используется.");
    else if (CheckBox1.checked())
        r.paragraph(
            "Расчет при ориентировочной температуре To: она задает α и не уточняется по "
            "результату t; λ слоев с формулой материала — при их средней температуре, "
            "уточненной вместе с λ.");
    else
        r.paragraph(
            "Расчет в один проход: ориентировочная температура To задает α и не уточняется по "
            "результату t.");

    // The thickness found for a target, while the inputs are those it read.
    if (thickness_.done && thicknessInputs() == thickness_.inputs) {
        const char sep = ctx.separator;
        const ThicknessResult &k = thickness_.r;
        const std::string row = std::to_string(thickness_.row);
        r.heading("Толщина слоя по температуре поверхности");
        r.paragraph("Слой " + row + " «" + thickness_.name + "», заданная температура наружной " +
                    "поверхности Tз = " + thickness_.target + " °C; остальные слои и параметры — " +
                    "как выше.");
        r.formula("Без слоя " + row + ": t = " + ctx.toStr(k.bare) + " °C ≈ " + Sig4(k.bare, sep) +
                  " °C");
        r.formula("s" + row + " найдена делением пополам отрезка [0; " + ctx.toStr(k.hi) +
                  "] мм до 0" + sep + "001 мм и уточнена по хорде: s" + row + " = " +
                  ctx.toStr(k.s) + " мм ≈ " + Sig4(k.s, sep) + " мм, t = " + ctx.toStr(k.t) +
                  " °C");
        if (!thickness_.step.empty())
            r.formula("С округлением вверх до шага " + thickness_.step + " мм: s" + row + " = " +
                      Edit19.text() + " мм, t = " + Edit20.text() + " °C ≈ " + Sig4(k.tShown, sep) +
                      " °C");
        const bool within = k.tShown <= ctx.parse(thickness_.target) + 1e-9;
        r.paragraph("Температура поверхности t = " + Sig4(k.tShown, sep) + " °C " +
                    (within ? "не выше" : "выше") + " заданной Tз = " + thickness_.target +
                    " °C при толщине слоя " + row + ": " + Edit19.text() + " мм.");
    }
    return r;
}

}  // namespace veltra
