#pragma once
// The main window's tab: net cross-section area.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TForm1;

class SectionTab {
public:
    SectionTab(TForm1 &form, TabSheet &sheet);

private:
    TForm1 &form_;
};

}  // namespace veltra
