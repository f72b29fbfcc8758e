#pragma once
// The main window's tab: stairs and brackets mass.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TForm1;

class StairsTab {
public:
    StairsTab(TForm1 &form, TabSheet &sheet);

private:
    TForm1 &form_;
};

}  // namespace veltra
