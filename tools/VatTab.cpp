#include "tools/VatTab.h"

#include "core/Layout.h"

namespace veltra {

VatTab::VatTab(Form &f, TabSheet &sheet)
    : Edit73(f.add<Edit>(&sheet, "Edit73")),
      Edit74(f.add<Edit>(&sheet, "Edit74")),
      Edit75(f.add<Edit>(&sheet, "Edit75")),
      Edit76(f.add<Edit>(&sheet, "Edit76")),
      RadioGroup7(f.add<RadioGroup>(&sheet, "RadioGroup7")),
      ComboBox35(f.add<ComboBox>(&sheet, "ComboBox35")),
      Edit78(f.add<Edit>(&sheet, "Edit78")),
      Edit79(f.add<Edit>(&sheet, "Edit79")),
      Edit77(f.add<Edit>(&sheet, "Edit77")),
      Edit80(f.add<Edit>(&sheet, "Edit80")),
      ctx_(f.ctx) {
    // Each result is cut to nine characters: the fields are wide enough to show
    // all nine, the labels only as wide as their texts need.
    RowLayout rows(f, sheet, 4, 121, 64, 24, 2);
    rows.row(Edit73, "НДС               ,%", "LabelVatRate");
    rows.row(Edit74, "Чистая стоимость,  ", "LabelVatNet");
    rows.row(Edit75, "Общ.стоимость с НДС,", "LabelVatGross");
    rows.row(Edit76, "Включая  НДС,", "LabelVatTax");
    Edit73.setText("20");
    for (Edit *e : {&Edit75, &Edit76, &Edit79, &Edit77, &Edit80}) {
        e->setReadOnly(true);
        e->color = Color::InfoBk;
    }

    RadioGroup7.setCaption("Аванс");
    RadioGroup7.items = {"% общ.стоим", "сумма"};
    RadioGroup7.columns = 2;
    RadioGroup7.initIndex(0);
    RadioGroup7.bounds = {2, 100, 187, 38};

    Label &advance = f.add<Label>(&sheet, "LabelVatAdvance");
    advance.setCaption("Аванс            Сумма           Вкл.НДС");
    advance.bounds = {6, 142, 183, 15};
    ComboBox35.bounds = {4, 158, 47, 21};
    Edit78.bounds = {54, 158, 66, 21};
    Edit79.bounds = {123, 158, 66, 21};
    ComboBox35.setItems({"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"});
    ComboBox35.initText("50", 4);
    Edit78.setReadOnly(true);

    Label &rest = f.add<Label>(&sheet, "LabelVatRest");
    rest.setCaption("Остаток                               Вкл.НДС");
    rest.bounds = {2, 186, 187, 15};
    Edit77.bounds = {4, 202, 92, 21};
    Edit80.bounds = {100, 202, 88, 21};

    auto recalc = [this] { Action16Execute(); };
    Edit73.onChange = recalc;
    Edit74.onChange = recalc;
    Edit78.onChange = recalc;
    ComboBox35.onChange = recalc;
    RadioGroup7.onClick = recalc;
    RadioGroup7.onEnter = recalc;
}

void VatTab::Action16Execute() {
    if (Edit73.text().empty() || Edit74.text().empty()) return;
    const double a = ctx_.parse(Edit73.text());
    const double b = ctx_.parse(Edit74.text());
    const double g = Store((X(a) / 100 + 1) * X(b));
    ctx_.showCut(Edit75, "%-.9s", g);
    ctx_.showCut(Edit76, "%2.9s", X(g) - X(b));
    const double d = ctx_.parse(ComboBox35.text());

    if (RadioGroup7.itemIndex() == 0) {
        const double f = Store(X(g) * X(d) / 100);
        const X advanceTax = X(f) * X(a) / (100 + X(a));
        ComboBox35.setEnabled(true);
        Edit78.setReadOnly(true);
        // A new advance text runs this handler again, nested; that run writes
        // the same texts, so the chain ends there.
        ctx_.showCut(Edit78, "%-.9s", f);
        ctx_.showCut(Edit79, "%2.9s", advanceTax);
        const double r = Store(X(g) - X(f));
        ctx_.showCut(Edit77, "%-.9s", r);
        ctx_.showCut(Edit80, "%-.9s", X(r) * X(a) / (100 + X(a)));
    } else {
        ComboBox35.setEnabled(false);
        Edit78.setReadOnly(false);
        // No guard: an empty advance sum is a conversion error.
        const double f = ctx_.parse(Edit78.text());
        ctx_.showCut(Edit79, "%2.9s", X(f) * X(a) / (100 + X(a)));
        const double r = Store(X(g) - X(f));
        ctx_.showCut(Edit77, "%-.9s", r);
        ctx_.showCut(Edit80, "%-.9s", X(r) * X(a) / (100 + X(a)));
    }
}

}  // namespace veltra
