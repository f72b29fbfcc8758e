#include "tools/UnitsTab.h"

#include "app/Form1.h"

namespace veltra {

UnitsTab::UnitsTab(TForm1 &form, TabSheet &) : form_(form) {}

}  // namespace veltra
