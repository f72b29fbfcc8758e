#pragma once
// The main window's tab: sheet mass.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TForm1;

class SheetTab {
public:
    SheetTab(TForm1 &form, TabSheet &sheet);

private:
    TForm1 &form_;
};

}  // namespace veltra
