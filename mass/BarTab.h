#pragma once
// The main window's tab: round and square bar mass.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TForm1;

class BarTab {
public:
    BarTab(TForm1 &form, TabSheet &sheet);

private:
    TForm1 &form_;
};

}  // namespace veltra
