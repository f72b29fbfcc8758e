#pragma once
// The main window's tab "Калькулятор": a pocket calculator worked with
// on-screen keys. The input line holds the number being entered or the last
// result; the history line records the keys and results as text.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class CalculatorTab {
public:
    CalculatorTab(Form &form, TabSheet &sheet);

    Edit &Edit58;       // input line
    Edit &Edit60;       // history line
    Container &Panel2;  // function keys
    Button &SpeedButton24, &SpeedButton25, &SpeedButton26, &SpeedButton30, &SpeedButton33;
    Button &SpeedButton21, &SpeedButton22, &SpeedButton23, &SpeedButton31, &SpeedButton34;
    Button &SpeedButton18, &SpeedButton19, &SpeedButton20, &SpeedButton35;
    Container &Panel3;  // digit and operator keys
    Button &SpeedButton2, &SpeedButton6, &SpeedButton10, &SpeedButton14;
    Button &SpeedButton3, &SpeedButton7, &SpeedButton11, &SpeedButton15;
    Button &SpeedButton4, &SpeedButton8, &SpeedButton12, &SpeedButton16;
    Button &SpeedButton5, &SpeedButton9, &SpeedButton13, &SpeedButton17;

    // The calculator's registers, kept for the whole run.
    enum class Op { None, Add, Subtract, Divide, Multiply, Power };
    Op PendingOp = Op::None;  // the operation "=" applies
    double FirstOperand = 0;  // left operand of the pending operation
    double LastResult = 0;    // last value of "=" or of a function key
    double Memory = 0;        // memory register

    // Digit and comma keys.
    void SpeedButton2Click();   // 7
    void SpeedButton6Click();   // 8
    void SpeedButton10Click();  // 9
    void SpeedButton3Click();   // 4
    void SpeedButton7Click();   // 5
    void SpeedButton11Click();  // 6
    void SpeedButton4Click();   // 1
    void SpeedButton8Click();   // 2
    void SpeedButton12Click();  // 3
    void SpeedButton5Click();   // 0
    void SpeedButton9Click();   // ,
    // Operators.
    void SpeedButton14Click();  // +
    void SpeedButton15Click();  // -
    void SpeedButton16Click();  // /
    void SpeedButton17Click();  // *
    void SpeedButton30Click();  // x^y
    void SpeedButton13Click();  // =
    // Functions and memory.
    void SpeedButton35Click();  // AC
    void SpeedButton33Click();  // M+
    void SpeedButton34Click();  // M
    void SpeedButton24Click();  // x^-1
    void SpeedButton25Click();  // x^2
    void SpeedButton26Click();  // x^3
    void SpeedButton21Click();  // sqrt
    void SpeedButton22Click();  // log
    void SpeedButton23Click();  // ln
    void SpeedButton31Click();  // e^x
    void SpeedButton18Click();  // sin
    void SpeedButton19Click();  // cos
    void SpeedButton20Click();  // tan

    // A key typed while the calculator has the focus: the key of the pad that
    // bears it is clicked (digits, the separator "," or ".", + - * /, "=" or
    // Enter, Esc or Del for AC); Backspace takes back the last character
    // typed into the input line.
    bool KeyPress(const std::string &keys, bool act);

private:
    void append(const char *ch);
    void setOperator(Op op, const char *sign);
    // A function key's result r: it becomes the last result, the history
    // gains `history` followed by r's text, and the input line shows r.
    void showResult(double r, const std::string &history);
    double input() const;

    Context &ctx_;
};

}  // namespace veltra
