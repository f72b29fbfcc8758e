#pragma once
// The main window's tab: two-way linear interpolation.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TForm1;

class InterpolationTab {
public:
    InterpolationTab(TForm1 &form, TabSheet &sheet);

private:
    TForm1 &form_;
};

}  // namespace veltra
