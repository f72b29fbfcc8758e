// The report of the design wall temperature: the inputs, the shell type and
// case that chose the formula, the formula as the window shows it and with
// the numbers put in.
#include "strength/FormTra.h"

namespace veltra {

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
    const Declaration d = declaration();
    r.table(d.inputTable());

    r.heading("Результат расчета");
    const std::string why = record_.noResult(d.readNow());
    if (!why.empty()) {
        r.paragraph(NoResult(why));
        return r;
    }
    // The inputs on screen are those of the last calculation: computed again,
    // they give its number and the formula lines.
    WallTemperature w;
    CalculateWallTemperature(temperatureInput(), ctx.separator, w);
    for (const std::string &line : w.formulas) r.formula(line);
    r.paragraph(drum ? "где t — расчетная температура стенки, °C; tm — температура среды, °C; s — "
                       "толщина стенки, мм."
                     : "где t — расчетная температура стенки, °C; tm — температура среды, °C; s — "
                       "толщина стенки, мм; x — коэффициент перемешивания; dt — температурная "
                       "развертка, °C.");
    return r;
}

}  // namespace veltra
