#include "mass/SheetTab.h"

#include "app/Form1.h"

namespace veltra {

SheetTab::SheetTab(TForm1 &form, TabSheet &) : form_(form) {}

}  // namespace veltra
