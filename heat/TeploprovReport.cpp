// The heat conduction report: the wall and its temperatures, the insulation
// layers as the grid shows them, and the formulas of the wall kind with the
// numbers put in.
#include "heat/Teploprov.h"

namespace veltra {

Report Tteploprov::report() const {
    Report r;
    r.title = "Теплопроводность через изолированную стенку";
    const char sep = ctx.separator;
    auto num = [sep](const char *whole, const char *frac) {
        return std::string(whole) + sep + frac;
    };
    const bool pipe = RadioButton2.checked(), box = RadioButton3.checked();
    const std::string kind = pipe  ? RadioButton2.caption()
                             : box ? RadioButton3.caption()
                                   : RadioButton1.caption();

    r.heading("Исходные данные");
    r.paragraph("Стенка: " + kind + ". Режим расчета: " + ComboBox1.text() + ".");
    ReportTable in;
    in.header = {"Обозначение", "Наименование", "Значение", "Единица"};
    in.widths = {3, 8, 4, 2};
    in.rows.push_back({"Tw", "Температура на поверхности стенки", ComboBox3.text(), "°C"});
    if (pipe) in.rows.push_back({"Dн", "Наружный диаметр трубы", ComboBox4.text(), "мм"});
    in.rows.push_back({"L", "Длина", Edit9.text(), "мм"});
    if (!pipe) in.rows.push_back({"W", "Ширина", Edit10.text(), "мм"});
    if (box) in.rows.push_back({"H", "Высота", Edit11.text(), "мм"});
    in.rows.push_back(
        {"To", "Ориентировочная температура наружной поверхности", Edit3.text(), "°C"});
    in.rows.push_back({"Ta", "Температура окружающего воздуха", Edit1.text(), "°C"});
    r.table(in);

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
    const std::string why = record_.noResult(inputs());
    if (!why.empty()) {
        r.paragraph(NoResult(why));
        return r;
    }
    const std::string &Tw = ComboBox3.text(), &To = Edit3.text(), &Ta = Edit1.text();
    const std::string alpha = ctx.toStr(values_.alpha), R = Edit2.text();
    r.formula("tср = (Tw + To) / 2 = (" + Tw + " + " + To + ") / 2 = " + Edit8.text() + " °C");
    r.formula("α = " + num("9", "8") + " + " + num("0", "07") + " · (To − Ta) = " + num("9", "8") +
              " + " + num("0", "07") + " · (" + To + " − " + Ta + ") = " + alpha + " Вт/(м²·K)");
    std::string terms;
    for (size_t i = 0; i < values_.rows.size(); ++i) {
        const int row = values_.rows[i];
        const std::string &lambda = StringGrid1.cell(row, 1), &s = StringGrid1.cell(row, 2);
        if (i) terms += " + ";
        if (pipe) {
            const std::string D = ctx.toStr(values_.diameters[i]);
            terms += "ln(" + D + " / (" + D + " − 2 · " + s + " / 1000)) · " + num("0", "5") +
                     " / " + lambda;
        } else {
            terms += "(" + s + " / 1000) / " + lambda;
        }
    }
    auto Rline = [&](const std::string &unit) {
        return " = " + R + " " + unit + " ≈ " + Sig4(values_.R, sep) + " " + unit;
    };
    const std::string q = Edit4.text(), t = Edit7.text();
    if (pipe) {
        std::string Ds;
        for (size_t i = 0; i < values_.diameters.size(); ++i)
            Ds += (i ? "; D" : "D") + std::to_string(i + 1) + " = " +
                  ctx.toStr(values_.diameters[i]) + " м";
        r.formula("Di = Di−1 + 2 · si / 1000, D0 = Dн / 1000: " + Ds);
        r.formula("R = Σ ln(Di / (Di − 2 · si / 1000)) · " + num("0", "5") + " / λi");
        r.formula("R = " + terms + Rline("м·K/Вт"));
        const std::string Dout = ctx.toStr(values_.diameters.back());
        r.formula("q = π · (Tw − Ta) / (R + (1 / α) / D)");
        r.formula("q = π · (" + Tw + " − " + Ta + ") / (" + R + " + (1 / " + alpha + ") / " + Dout +
                  ") = " + q + " Вт/м ≈ " + Sig4(values_.q, sep) + " Вт/м");
        r.formula("t = Tw − R · q / π");
        r.formula("t = " + Tw + " − " + R + " · " + q + " / π = " + t + " °C ≈ " +
                  Sig4(values_.t, sep) + " °C");
    } else {
        r.formula("R = Σ (si / 1000) / λi");
        r.formula("R = " + terms + Rline("м²·K/Вт"));
        r.formula("q = (Tw − To) / (1 / α + R)");
        r.formula("q = (" + Tw + " − " + To + ") / (1 / " + alpha + " + " + R + ") = " + q +
                  " Вт/м² ≈ " + Sig4(values_.q, sep) + " Вт/м²");
        r.formula("t = Ta + q / α");
        r.formula("t = " + Ta + " + " + q + " / " + alpha + " = " + t + " °C ≈ " +
                  Sig4(values_.t, sep) + " °C");
    }
    r.formula("F = " + Edit12.text() + " м² (поверхность последнего слоя, под обшивку)");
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
