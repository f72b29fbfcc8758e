#pragma once
// The main window's tab: brick lining.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TForm1;

class LiningTab {
public:
    LiningTab(TForm1 &form, TabSheet &sheet);

private:
    TForm1 &form_;
};

}  // namespace veltra
