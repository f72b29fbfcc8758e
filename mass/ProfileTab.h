#pragma once
// The main window's tab: rolled profile mass.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TForm1;

class ProfileTab {
public:
    ProfileTab(TForm1 &form, TabSheet &sheet);

private:
    TForm1 &form_;
};

}  // namespace veltra
