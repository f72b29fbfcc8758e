#pragma once
// The main window's tab: keypad calculator.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TForm1;

class CalculatorTab {
public:
    CalculatorTab(TForm1 &form, TabSheet &sheet);

private:
    TForm1 &form_;
};

}  // namespace veltra
