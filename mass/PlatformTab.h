#pragma once
// The main window's tab: service platform mass.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TForm1;

class PlatformTab {
public:
    PlatformTab(TForm1 &form, TabSheet &sheet);

private:
    TForm1 &form_;
};

}  // namespace veltra
