#pragma once
// The main window's tab: reference table editor.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TForm1;

class TableEditorTab {
public:
    TableEditorTab(TForm1 &form, TabSheet &sheet);

private:
    TForm1 &form_;
};

}  // namespace veltra
