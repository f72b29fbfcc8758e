#include "tables/TableEditorTab.h"

#include "app/Form1.h"

namespace veltra {

TableEditorTab::TableEditorTab(TForm1 &form, TabSheet &) : form_(form) {}

}  // namespace veltra
