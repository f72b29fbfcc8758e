#pragma once
// The main window's tab: pipe insulation consumption.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TForm1;

class InsulationTab {
public:
    InsulationTab(TForm1 &form, TabSheet &sheet);

private:
    TForm1 &form_;
};

}  // namespace veltra
