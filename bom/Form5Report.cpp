// The bill of materials as a report: the assembly's name as the user typed it
// into the text report, the list as a table with its totals row "Итого".
#include "bom/Form5.h"

namespace veltra {

namespace {

std::string Trimmed(const std::string &s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

Report TForm5::report() const {
    Report r;
    r.title = "Ведомость материалов";
    static const std::string kAssembly = "Наименование узла или сборки :";
    for (const std::string &line : RichEdit1.lines()) {
        const size_t at = line.find(kAssembly);
        if (at == std::string::npos) continue;
        const std::string name = Trimmed(line.substr(at + kAssembly.size()));
        if (!name.empty()) r.paragraph("Наименование узла или сборки: " + name);
        break;
    }

    ReportTable t;
    t.header = {"№", StringGrid1.cell(0, 0), StringGrid1.cell(0, 1) + ", кг",
                StringGrid1.cell(0, 2) + ", кг"};
    t.widths = {1, 10, 4, 4};
    int n = 0;
    // The rows the text report lists: those with a part mass.
    for (int row = 1; row < kRows; ++row) {
        if (StringGrid1.cell(row, 1).empty()) continue;
        t.rows.push_back({std::to_string(++n), StringGrid1.cell(row, 0), StringGrid1.cell(row, 1),
                          StringGrid1.cell(row, 2)});
    }
    const bool current = totalled_ && totalsOf_ == declaration().readNow();
    if (n == 0) {
        r.paragraph("Список материалов пуст.");
        return r;
    }
    t.rows.push_back({"", "Итого", current ? Edit4.text() : "—", current ? Edit5.text() : "—"});
    t.totals = true;
    r.table(t);
    if (!current)
        r.paragraph(
            "Итогов нет: список изменен после последнего добавления строки (итоги "
            "пересчитываются при добавлении).");
    return r;
}

}  // namespace veltra
