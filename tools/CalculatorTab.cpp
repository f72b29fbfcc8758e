#include "tools/CalculatorTab.h"

#include <cstring>

namespace veltra {

namespace {

// The base of the "e^x" key: e to nine significant digits.
constexpr Extended kE = 2.71828182L;

// Key grid geometry: function keys five to a row, digit keys four to a row.
constexpr int kFnW = 37, kFnH = 24;
constexpr int kDigW = 46, kDigH = 28;

Button &MakeKey(Form &f, Container &panel, const char *name) {
    return f.add<Button>(&panel, name, Button::Style::Speed);
}

void Place(Button &b, const char *caption, const char *hint, Color color, int row, int col, int w,
           int h, int span = 1) {
    b.setCaption(caption);
    b.setHint(hint);
    b.fontColor = color;
    b.bounds = {1 + col * w, 1 + row * h, w * span - 1, h - 1};
}

}  // namespace

CalculatorTab::CalculatorTab(Form &f, TabSheet &sheet)
    : Edit58(f.add<Edit>(&sheet, "Edit58")),
      Edit60(f.add<Edit>(&sheet, "Edit60")),
      Panel2(f.add<Container>(&sheet, "Panel2", Kind::Panel)),
      SpeedButton24(MakeKey(f, Panel2, "SpeedButton24")),
      SpeedButton25(MakeKey(f, Panel2, "SpeedButton25")),
      SpeedButton26(MakeKey(f, Panel2, "SpeedButton26")),
      SpeedButton30(MakeKey(f, Panel2, "SpeedButton30")),
      SpeedButton33(MakeKey(f, Panel2, "SpeedButton33")),
      SpeedButton21(MakeKey(f, Panel2, "SpeedButton21")),
      SpeedButton22(MakeKey(f, Panel2, "SpeedButton22")),
      SpeedButton23(MakeKey(f, Panel2, "SpeedButton23")),
      SpeedButton31(MakeKey(f, Panel2, "SpeedButton31")),
      SpeedButton34(MakeKey(f, Panel2, "SpeedButton34")),
      SpeedButton18(MakeKey(f, Panel2, "SpeedButton18")),
      SpeedButton19(MakeKey(f, Panel2, "SpeedButton19")),
      SpeedButton20(MakeKey(f, Panel2, "SpeedButton20")),
      SpeedButton35(MakeKey(f, Panel2, "SpeedButton35")),
      Panel3(f.add<Container>(&sheet, "Panel3", Kind::Panel)),
      SpeedButton2(MakeKey(f, Panel3, "SpeedButton2")),
      SpeedButton6(MakeKey(f, Panel3, "SpeedButton6")),
      SpeedButton10(MakeKey(f, Panel3, "SpeedButton10")),
      SpeedButton14(MakeKey(f, Panel3, "SpeedButton14")),
      SpeedButton3(MakeKey(f, Panel3, "SpeedButton3")),
      SpeedButton7(MakeKey(f, Panel3, "SpeedButton7")),
      SpeedButton11(MakeKey(f, Panel3, "SpeedButton11")),
      SpeedButton15(MakeKey(f, Panel3, "SpeedButton15")),
      SpeedButton4(MakeKey(f, Panel3, "SpeedButton4")),
      SpeedButton8(MakeKey(f, Panel3, "SpeedButton8")),
      SpeedButton12(MakeKey(f, Panel3, "SpeedButton12")),
      SpeedButton16(MakeKey(f, Panel3, "SpeedButton16")),
      SpeedButton5(MakeKey(f, Panel3, "SpeedButton5")),
      SpeedButton9(MakeKey(f, Panel3, "SpeedButton9")),
      SpeedButton13(MakeKey(f, Panel3, "SpeedButton13")),
      SpeedButton17(MakeKey(f, Panel3, "SpeedButton17")),
      ctx_(f.ctx) {
    Edit58.bounds = {2, 2, 187, 21};
    Edit58.color = Color::PaleYellow;
    Edit58.setHint("Строка ввода данных/ Двойной щелчек-вычислить!");
    Edit60.bounds = {2, 25, 187, 21};
    Edit60.setReadOnly(true);
    Edit60.color = Color::Grey;
    Edit60.setHint("Строка вычислений");

    Panel2.bounds = {2, 49, 187, kFnH * 3 + 1};
    const Color red = Color::Red, navy = Color::Navy, black = Color::Black;
    Place(SpeedButton24, "x^-1", "", red, 0, 0, kFnW, kFnH);
    Place(SpeedButton25, "x^2", "Вознести в квадрат", red, 0, 1, kFnW, kFnH);
    Place(SpeedButton26, "x^3", "Вознести  в куб", red, 0, 2, kFnW, kFnH);
    Place(SpeedButton30, "x^y", "X в степени Y", red, 0, 3, kFnW, kFnH);
    Place(SpeedButton33, "M+", "Добавить в память", Color::Teal, 0, 4, kFnW, kFnH);
    Place(SpeedButton21, "sqrt", "Корень квадратный", navy, 1, 0, kFnW, kFnH);
    Place(SpeedButton22, "log", "Десятичный логарифм", navy, 1, 1, kFnW, kFnH);
    Place(SpeedButton23, "ln", "Натуральный логарифм", navy, 1, 2, kFnW, kFnH);
    Place(SpeedButton31, "e^x", "", navy, 1, 3, kFnW, kFnH);
    Place(SpeedButton34, "M", "Вставить из памяти", navy, 1, 4, kFnW, kFnH);
    Place(SpeedButton18, "sin", "sin угла в градусах", black, 2, 0, kFnW, kFnH);
    Place(SpeedButton19, "cos", "cos угла в градусах ", black, 2, 1, kFnW, kFnH);
    Place(SpeedButton20, "tan", "tan угла в градусах", black, 2, 2, kFnW, kFnH);
    Place(SpeedButton35, "AC", "Сброс/Очистка", red, 2, 3, kFnW, kFnH, 2);

    Panel3.bounds = {2, 49 + kFnH * 3 + 3, 187, kDigH * 4 + 1};
    const struct {
        Button *key;
        const char *caption;
    } digits[4][4] = {
        {{&SpeedButton2, "7"}, {&SpeedButton6, "8"}, {&SpeedButton10, "9"}, {&SpeedButton14, "+"}},
        {{&SpeedButton3, "4"}, {&SpeedButton7, "5"}, {&SpeedButton11, "6"}, {&SpeedButton15, "-"}},
        {{&SpeedButton4, "1"}, {&SpeedButton8, "2"}, {&SpeedButton12, "3"}, {&SpeedButton16, "/"}},
        {{&SpeedButton5, "0"}, {&SpeedButton9, ","}, {&SpeedButton13, "="}, {&SpeedButton17, "*"}},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            Button &b = *digits[r][c].key;
            Place(b, digits[r][c].caption, "", black, r, c, kDigW, kDigH);
            b.fontBold = true;
        }

    SpeedButton2.onClick = [this] { SpeedButton2Click(); };
    SpeedButton6.onClick = [this] { SpeedButton6Click(); };
    SpeedButton10.onClick = [this] { SpeedButton10Click(); };
    SpeedButton3.onClick = [this] { SpeedButton3Click(); };
    SpeedButton7.onClick = [this] { SpeedButton7Click(); };
    SpeedButton11.onClick = [this] { SpeedButton11Click(); };
    SpeedButton4.onClick = [this] { SpeedButton4Click(); };
    SpeedButton8.onClick = [this] { SpeedButton8Click(); };
    SpeedButton12.onClick = [this] { SpeedButton12Click(); };
    SpeedButton5.onClick = [this] { SpeedButton5Click(); };
    SpeedButton9.onClick = [this] { SpeedButton9Click(); };
    SpeedButton14.onClick = [this] { SpeedButton14Click(); };
    SpeedButton15.onClick = [this] { SpeedButton15Click(); };
    SpeedButton16.onClick = [this] { SpeedButton16Click(); };
    SpeedButton17.onClick = [this] { SpeedButton17Click(); };
    SpeedButton30.onClick = [this] { SpeedButton30Click(); };
    SpeedButton13.onClick = [this] { SpeedButton13Click(); };
    SpeedButton35.onClick = [this] { SpeedButton35Click(); };
    SpeedButton33.onClick = [this] { SpeedButton33Click(); };
    SpeedButton34.onClick = [this] { SpeedButton34Click(); };
    SpeedButton24.onClick = [this] { SpeedButton24Click(); };
    SpeedButton25.onClick = [this] { SpeedButton25Click(); };
    SpeedButton26.onClick = [this] { SpeedButton26Click(); };
    SpeedButton21.onClick = [this] { SpeedButton21Click(); };
    SpeedButton22.onClick = [this] { SpeedButton22Click(); };
    SpeedButton23.onClick = [this] { SpeedButton23Click(); };
    SpeedButton31.onClick = [this] { SpeedButton31Click(); };
    SpeedButton18.onClick = [this] { SpeedButton18Click(); };
    SpeedButton19.onClick = [this] { SpeedButton19Click(); };
    SpeedButton20.onClick = [this] { SpeedButton20Click(); };
    Edit58.onDblClick = [this] { SpeedButton13Click(); };
    sheet.onKey = [this](const std::string &keys, bool act) { return KeyPress(keys, act); };
}

bool CalculatorTab::KeyPress(const std::string &k, bool act) {
    static const char *const kDigits = "0123456789";
    Button *const digits[10] = {&SpeedButton5, &SpeedButton4, &SpeedButton8,  &SpeedButton12,
                                &SpeedButton3, &SpeedButton7, &SpeedButton11, &SpeedButton2,
                                &SpeedButton6, &SpeedButton10};
    Button *key = nullptr;
    if (k.size() == 1 && std::strchr(kDigits, k[0]))
        key = digits[k[0] - '0'];
    else if (k == "," || k == ".")
        key = &SpeedButton9;
    else if (k == "+")
        key = &SpeedButton14;
    else if (k == "-")
        key = &SpeedButton15;
    else if (k == "/")
        key = &SpeedButton16;
    else if (k == "*")
        key = &SpeedButton17;
    else if (k == "=" || k == "ENTER")
        key = &SpeedButton13;
    else if (k == "ESC" || k == "DEL")
        key = &SpeedButton35;
    else if (k == "BACKSPACE") {
        if (act && !Edit58.readOnly()) {
            std::string text = Edit58.text();
            // The last character, not the last byte of its UTF-8 form.
            while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
                text.pop_back();
            if (!text.empty()) text.pop_back();
            Edit58.userSetText(text);
        }
        return true;
    }
    if (!key) return false;
    if (act) key->userClick();
    return true;
}

double CalculatorTab::input() const { return ctx_.parse(Edit58.text()); }

// ---------------------------------------------------------------- digits

void CalculatorTab::append(const char *ch) {
    Edit58.setText(Edit58.text() + ch);
    Edit60.setText(Edit60.text() + ch);
}

void CalculatorTab::SpeedButton2Click() { append("7"); }
void CalculatorTab::SpeedButton6Click() { append("8"); }
void CalculatorTab::SpeedButton10Click() { append("9"); }
void CalculatorTab::SpeedButton3Click() { append("4"); }
void CalculatorTab::SpeedButton7Click() { append("5"); }
void CalculatorTab::SpeedButton11Click() { append("6"); }
void CalculatorTab::SpeedButton4Click() { append("1"); }
void CalculatorTab::SpeedButton8Click() { append("2"); }
void CalculatorTab::SpeedButton12Click() { append("3"); }
void CalculatorTab::SpeedButton5Click() { append("0"); }
// The key always types a comma, whatever the decimal separator is.
void CalculatorTab::SpeedButton9Click() { append(","); }

// ---------------------------------------------------------------- operators

void CalculatorTab::setOperator(Op op, const char *sign) {
    const double x = input();
    FirstOperand = x;
    Edit58.setText("");
    PendingOp = op;
    Edit60.setText(Edit60.text() + sign);
}

void CalculatorTab::SpeedButton14Click() { setOperator(Op::Add, "+"); }
void CalculatorTab::SpeedButton15Click() { setOperator(Op::Subtract, "-"); }
void CalculatorTab::SpeedButton16Click() { setOperator(Op::Divide, "/"); }
void CalculatorTab::SpeedButton17Click() { setOperator(Op::Multiply, "*"); }
void CalculatorTab::SpeedButton30Click() { setOperator(Op::Power, "^"); }

void CalculatorTab::SpeedButton13Click() {
    const double y = input();
    Edit60.setText(Edit60.text() + "=");
    // The pending operation and its left operand stay: "=" again repeats it
    // on the number now in the input line.
    double r = LastResult;
    switch (PendingOp) {
        case Op::Add:
            r = Store(X(FirstOperand) + X(y));
            break;
        case Op::Subtract:
            r = Store(X(FirstOperand) - X(y));
            break;
        case Op::Divide:
            r = Store(X(FirstOperand) / X(y));
            break;
        case Op::Multiply:
            r = Store(X(FirstOperand) * X(y));
            break;
        case Op::Power:
            r = Store(Power(FirstOperand, y));
            break;
        case Op::None:
            break;
    }
    LastResult = r;
    const std::string R = ctx_.toStr(r);
    Edit58.setText(R);
    Edit60.setText(Edit60.text() + R);
}

// ---------------------------------------------------------------- functions

void CalculatorTab::SpeedButton35Click() {
    Edit58.setText("");
    Edit60.setText("");
}

void CalculatorTab::SpeedButton33Click() { Memory = input(); }

void CalculatorTab::SpeedButton34Click() {
    const std::string R = ctx_.toStr(Memory);
    Edit58.setText(R);
    Edit60.setText(Edit60.text() + R);
}

void CalculatorTab::showResult(double r, const std::string &history) {
    LastResult = r;
    const std::string R = ctx_.toStr(r);
    Edit60.setText(Edit60.text() + history + R);
    Edit58.setText(R);
}

void CalculatorTab::SpeedButton24Click() {
    const double x = input();
    showResult(Store(X(1) / X(x)), "^-1=");
}

void CalculatorTab::SpeedButton25Click() {
    const double x = input();
    showResult(Store(X(x) * X(x)), "^2=");
}

void CalculatorTab::SpeedButton26Click() {
    // The line is read once per factor.
    const double a = input(), b = input(), c = input();
    showResult(Store(X(a) * X(b) * X(c)), "^3=");
}

void CalculatorTab::SpeedButton21Click() {
    const double x = input();
    showResult(Store(Sqrt(x)), "^1/2=");
}

void CalculatorTab::SpeedButton22Click() {
    const double x = input();
    showResult(Store(Log10(x)), "=log(" + Edit58.text() + ")=");
}

void CalculatorTab::SpeedButton23Click() {
    const double x = input();
    showResult(Store(Ln(x)), "=ln(" + Edit58.text() + ")=");
}

void CalculatorTab::SpeedButton31Click() {
    const double x = input();
    showResult(Store(Power(kE, x)), "=e^" + Edit58.text() + "=");
}

void CalculatorTab::SpeedButton18Click() {
    const double x = input();
    showResult(Store(Sin(X(x) * X(kDegToRad))), "=sin(" + Edit58.text() + "град)=");
}

void CalculatorTab::SpeedButton19Click() {
    const double x = input();
    showResult(Store(Cos(X(x) * X(kDegToRad))), "=cos(" + Edit58.text() + "град)=");
}

void CalculatorTab::SpeedButton20Click() {
    const double x = input();
    showResult(Store(Tan(X(x) * X(kDegToRad))), "=tan(" + Edit58.text() + "град)=");
}

}  // namespace veltra
