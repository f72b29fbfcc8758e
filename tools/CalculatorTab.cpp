#include "tools/CalculatorTab.h"

#include "app/Form1.h"

namespace veltra {

CalculatorTab::CalculatorTab(TForm1 &form, TabSheet &) : form_(form) {}

}  // namespace veltra
