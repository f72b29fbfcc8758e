/*
 * Fills a small table by linear interpolation each time one of its ten input fields changes. The
 * constructor lays out the fields, hides the five result fields and hooks the inputs to
 * Action13Execute. That method waits until all ten inputs have text, interpolates along the four
 * edges of the cell, then gets the centre from two of those values. Result fields have no change
 * handler, so writing them does not start another run.
 */
#include "tools/InterpolationTab.h"

namespace veltra {

namespace {
// The table: a narrow column of row labels, then four columns of fields.
constexpr int kLabelX = 2, kColX = 20, kColW = 41, kColStep = 42;
// Columns start at 20, 62, 104 and 146, rows at 56, 82 and 108.
constexpr int kHeaderY = 20, kRowY = 56, kRowStep = 26;
}  // namespace

InterpolationTab::InterpolationTab(Form &f, TabSheet &sheet)
    : Label43(f.add<Label>(&sheet, "Label43")),
      Label47(f.add<Label>(&sheet, "Label47")),
      Label44(f.add<Label>(&sheet, "Label44")),
      Label45(f.add<Label>(&sheet, "Label45")),
      Label46(f.add<Label>(&sheet, "Label46")),
      Edit56(f.add<Edit>(&sheet, "Edit56")),
      Edit55(f.add<Edit>(&sheet, "Edit55")),
      Edit65(f.add<Edit>(&sheet, "Edit65")),
      Edit50(f.add<Edit>(&sheet, "Edit50")),
      Edit54(f.add<Edit>(&sheet, "Edit54")),
      Edit57(f.add<Edit>(&sheet, "Edit57")),
      Edit66(f.add<Edit>(&sheet, "Edit66")),
      Edit51(f.add<Edit>(&sheet, "Edit51")),
      Edit59(f.add<Edit>(&sheet, "Edit59")),
      Edit53(f.add<Edit>(&sheet, "Edit53")),
      Edit61(f.add<Edit>(&sheet, "Edit61")),
      Edit52(f.add<Edit>(&sheet, "Edit52")),
      Edit62(f.add<Edit>(&sheet, "Edit62")),
      Edit63(f.add<Edit>(&sheet, "Edit63")),
      Edit64(f.add<Edit>(&sheet, "Edit64")),
      ctx_(f.ctx) {
    Label43.setCaption("Y1         Yi          Y2");
    Label43.bounds = {kColX + kColStep + 12, 4, 112, 15};
    Label47.setCaption("_____________________");
    Label47.bounds = {kColX + kColStep, kHeaderY + 16, 126, 15};
    Label44.setCaption("X1                 ");
    Label45.setCaption("Xi                  ");
    Label46.setCaption("X2                 ");

    Edit *const header[3] = {&Edit56, &Edit55, &Edit65};
    // Column 0 holds the X values, so the three Y headers start one column further right, at 62.
    for (int c = 0; c < 3; ++c)
        header[c]->bounds = {kColX + (c + 1) * kColStep, kHeaderY, kColW, 21};
    Label *const rowLabels[3] = {&Label44, &Label45, &Label46};
    Edit *const rows[3][4] = {{&Edit50, &Edit54, &Edit57, &Edit66},
                              {&Edit51, &Edit59, &Edit53, &Edit61},
                              {&Edit52, &Edit62, &Edit63, &Edit64}};
    // Rows run X1, Xi, X2 and columns X, Y1, Yi, Y2, so the interpolated values form the middle
    // cross of the table.
    for (int r = 0; r < 3; ++r) {
        const int y = kRowY + r * kRowStep;
        rowLabels[r]->bounds = {kLabelX, y + 3, kColX - kLabelX - 1, 15};
        for (int c = 0; c < 4; ++c) rows[r][c]->bounds = {kColX + c * kColStep, y, kColW, 21};
    }

    // These texts are set before the handlers are attached, so construction starts no calculation.
    Edit56.setText("1");
    Edit55.setText("2");
    Edit65.setText("3");
    Edit66.setText("1");
    Edit64.setText("1");
    Edit55.color = Color::Yellow;
    Edit51.color = Color::Yellow;
    Edit50.color = Color::Green;
    Edit52.color = Color::Green;
    Edit53.color = Color::Grey;
    // Results are read-only and stay hidden until Action13Execute first reaches them.
    for (Edit *e : {&Edit59, &Edit61, &Edit57, &Edit63, &Edit53}) {
        e->setReadOnly(true);
        e->setVisible(false);
    }

    auto recalc = [this] { Action13Execute(); };
    for (Edit *e :
         {&Edit50, &Edit51, &Edit52, &Edit54, &Edit55, &Edit56, &Edit62, &Edit64, &Edit65, &Edit66})
        e->onChange = recalc;
}

void InterpolationTab::Action13Execute() {
    // An empty input ends the run with the results left as they were. At the start the X fields
    // and the Y1 corner values are empty, so nothing is computed until they are filled.
    for (const Edit *e :
         {&Edit50, &Edit51, &Edit52, &Edit56, &Edit55, &Edit65, &Edit54, &Edit62, &Edit66, &Edit64})
        if (e->text().empty()) return;

    // All inputs are parsed before the first field is shown, so a parse that throws changes
    // nothing on screen. In f11 to f22 the first digit is the X index, the second the Y index.
    const double x1 = ctx_.parse(Edit50.text());
    const double x2 = ctx_.parse(Edit52.text());
    const double y1 = ctx_.parse(Edit56.text());
    const double y2 = ctx_.parse(Edit65.text());
    const double xi = ctx_.parse(Edit51.text());
    const double yi = ctx_.parse(Edit55.text());
    const double f11 = ctx_.parse(Edit54.text());
    const double f12 = ctx_.parse(Edit66.text());
    const double f21 = ctx_.parse(Edit62.text());
    const double f22 = ctx_.parse(Edit64.text());

    // Each result field comes into view as its value is reached, so a
    // division by zero leaves the steps before it shown.
    const double fXiY1 = Store(X(f11) + (X(f21) - X(f11)) / (X(x2) - X(x1)) * (X(xi) - X(x1)));
    Edit59.setVisible(true);
    const double fXiY2 = Store(X(f12) + (X(f22) - X(f12)) / (X(x2) - X(x1)) * (X(xi) - X(x1)));
    Edit61.setVisible(true);
    // Along X1 in the Y direction: with Y = 1, 2, 3 and corner values 100 and 300, 100 + 200 / 2 *
    // 1 = 200.
    const double fX1Yi = Store(X(f11) + (X(f12) - X(f11)) / (X(y2) - X(y1)) * (X(yi) - X(y1)));
    Edit57.setVisible(true);
    const double fX2Yi = Store(X(f21) + (X(f22) - X(f21)) / (X(y2) - X(y1)) * (X(yi) - X(y1)));
    Edit63.setVisible(true);
    // Interpolates in Y between the two values already found at Xi. With 150 and 350 the centre is
    // 150 + 200 / 2 * 1 = 250. Going through fX1Yi and fX2Yi instead would give the same value
    // apart from rounding.
    const double fXiYi =
        Store(X(fXiY1) + (X(fXiY2) - X(fXiY1)) / (X(y2) - X(y1)) * (X(yi) - X(y1)));
    Edit53.setVisible(true);

    // Texts are written only once all five values exist, so numbers from two runs do not mix.
    Edit59.setText(ctx_.toStr(fXiY1));
    Edit61.setText(ctx_.toStr(fXiY2));
    Edit57.setText(ctx_.toStr(fX1Yi));
    Edit63.setText(ctx_.toStr(fX2Yi));
    Edit53.setText(ctx_.toStr(fXiYi));
}

}  // namespace veltra
