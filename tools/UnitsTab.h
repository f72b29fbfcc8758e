#pragma once
// The main window's tab: unit conversion.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TForm1;

class UnitsTab {
public:
    UnitsTab(TForm1 &form, TabSheet &sheet);

private:
    TForm1 &form_;
};

}  // namespace veltra
